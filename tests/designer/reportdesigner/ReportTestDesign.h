#pragma once

#include "designer/model/Design.h"
#include "designer/reportdesigner/ReportDesk.h"

namespace reporttest {

// Language texts that name their own number ("T121").
inline designer::reportdesigner::ReportTexts Texts()
{
    designer::reportdesigner::ReportTexts t;
    t.LangText = [](int n) { return QStringLiteral("T%1").arg(n); };
    t.FreeTextCaption = [] { return QStringLiteral("Label..."); };
    return t;
}

// Captions measure 7 pixels a character and 15 high.
inline QSizeF FixedMeasure(const designer::FontSetting &, const QString &text)
{
    return QSizeF(7.0 * text.size(), 15);
}

inline void PlaceField(designer::Design &d, int i, int page, const QString &tag)
{
    d.nameing.ObjectCount = std::max(d.nameing.ObjectCount, i);
    designer::FieldBox &f = d.nameing[i];
    f.Tables.Page = page;
    f.Visible = designer::StandsOnPage(page, 0);
    f.Tag = tag;
}

} // namespace reporttest

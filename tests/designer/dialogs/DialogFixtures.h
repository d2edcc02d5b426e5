#pragma once

#include "designer/dialogs/ObjectDialog.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "platform/DateSerial.h"
#include "platform/Settings.h"

#include "tests/support/TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace dialogtest {

// A design with three field boxes, two memo boxes and label 6, the
// language texts "T<n>" and a fixed clock; the dialogs' refresh requests
// are kept in order.
struct DialogWorld {
    DialogWorld()
    {
        // Each test starts with no stored positions.
        platform::DeleteSection(QStringLiteral("Formacet"), QStringLiteral("Settings"));
        design.nameing.ObjectCount = 3;
        for (int i = 1; i <= 3; ++i) {
            design.nameing[i] = designer::FieldTemplate();
            design.nameing[i].Tag = QStringLiteral("Field%1").arg(i);
        }
        design.notes.ObjectCount = 2;
        design.Title.ObjectCount = 6;
        design.Title[6].Caption = QStringLiteral("Name");
    }

    designer::dialogs::DialogContext Context()
    {
        designer::dialogs::DialogContext c;
        c.design = &design;
        c.state = &state;
        c.LangText = [](int n) { return QStringLiteral("T%1").arg(n); };
        c.Now = [] { return platform::ToDateSerial(QDateTime(QDate(2026, 3, 4), QTime(10, 30))); };
        c.RefreshObject = [this](int kind, int i) { refreshed << QStringLiteral("%1:%2").arg(kind).arg(i); };
        return c;
    }

    designer::dialogs::PropertyDialogs &Dialogs()
    {
        if (!dialogs)
            dialogs = std::make_unique<designer::dialogs::PropertyDialogs>(Context(), nullptr);
        return *dialogs;
    }

    designer::Design design;
    designer::DesignerState state;
    QStringList refreshed;
    std::unique_ptr<designer::dialogs::PropertyDialogs> dialogs;
};

// Runs the one test filter of this binary again as a child process in a
// desktop locale that writes a decimal comma, with reportVariable naming a
// file for the child's report; the report, or the child's output with a
// failure when the child failed.
inline QByteArray RunInCommaLocale(const char *filter, const char *reportVariable)
{
    const testsupport::ChildReport child = testsupport::RunInCommaLocale(reportVariable, QString::fromLatin1(filter));
    if (!child.finished || child.exitCode != 0) {
        ADD_FAILURE() << child.output.constData();
        return {};
    }
    return child.report;
}

inline QString Stored(const char *key)
{
    return platform::GetSetting(QStringLiteral("Formacet"), QStringLiteral("Settings"), QString::fromLatin1(key))
        .toString();
}

} // namespace dialogtest

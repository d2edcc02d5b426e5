#pragma once

#include "definition/ReportLayout.h"
#include "platform/PrintSurface.h"
#include "platform/WinColor.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace reports {

// What a report reads of the main window: the records of the data set in
// their navigation order, loading one into the record page, and what the
// record page's objects then show. The report never reads the data files
// itself.
class ReportRecordSource {
public:
    virtual ~ReportRecordSource() = default;

    virtual int RecordCount() const = 0;
    virtual int CurrentRecord() const = 0;
    virtual void SetCurrentRecord(int record) = 0;
    // 0 natural order, 1 sorted ascending, 2 sorted descending; OrderList's
    // first entry is the first record of the ascending order.
    virtual int ViewOrder() const = 0;
    virtual const std::vector<int> &OrderList() const = 0;
    // 0 forward, 1 backward: where a load steps past a record another
    // running copy holds.
    virtual void SetMoveDirection(int direction) = 0;
    // Saves the shown record when it has unsaved changes; false when they
    // could not be saved (the record stays shown, changed).
    virtual bool SaveChangedRecord() = 0;
    // Shows CurrentRecord on the record page; a held record is passed for
    // its neighbour, which CurrentRecord then names.
    virtual void LoadRecord() = 0;

    // The highest Field Box and Combo Box index.
    virtual int FieldCount() const = 0;
    virtual int ComboCount() const = 0;
    // What object n of a kind shows; nothing when the page lacks it.
    virtual std::optional<QString> FieldText(int n) const = 0;
    virtual std::optional<QString> ComboText(int n) const = 0;
    virtual std::optional<QString> MemoText(int n) const = 0;
    struct CheckState {
        quint8 Appearance = 0;
        quint8 Value = 0;
    };
    virtual std::optional<CheckState> Check(int n) const = 0;
    struct PictureState {
        QImage Picture;
        int BorderStyle = 0;
    };
    virtual std::optional<PictureState> Picture(int n) const = 0;
    // The captions of the record page's clock and date labels.
    virtual QString ClockCaption() const = 0;
    virtual QString DateCaption() const = 0;
};

// The width and height of a text in a font, in twips.
using TextMeasure = std::function<QSizeF(const platform::PrintFont &font, const QString &text)>;

// One label of a report page with its binding and what it shows now.
struct ReportLabelEntry {
    bool Visible = true;
    platform::PrintFont Font;
    platform::ColorNumber ForeColor = 0;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    int Alignment = 0; // 0 left, 1 right, 2 centred
    bool AutoSize = false;
    qint16 LabelSource = -1; // -1 free text; else the bound object's index
    qint32 LabelSlot = 0;
    // The kind letter of a bound label; a template's text; "P$", "T$" or
    // "D$" for the page number, time and date; empty for plain text.
    QString Tag;
    QString Caption; // lines end in CR LF
    qint32 LabelPageOffset = 0;
    // A label of kind "x" shows a disabled check box instead of its text.
    bool HasCheck = false;
    quint8 CheckAppearance = 0;
    quint8 CheckValue = 0;
};

struct ReportPictureEntry {
    bool Visible = true;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    qint16 PictureSource = 0;
    qint16 PictureSlot = 1;
    QImage Picture;
    int BorderStyle = 0;
};

// One report's page as plain data: the layout's objects, the binding of
// its labels and pictures to record slots, and the page arithmetic over
// the report's scope. Composing a page loads each slot's record into the
// main window and copies what the record page shows.
class ReportPage {
public:
    // The page built from its layout: labels from 1 (entry 0 is unused),
    // pictures from 0.
    static ReportPage FromLayout(const definition::ReportLayout &layout);

    double WindowWidth = 0, WindowHeight = 0; // twips
    double PageWidth = 0, PageHeight = 0;     // twips
    std::vector<definition::ReportShape> Shapes;
    std::vector<definition::ReportLine> Lines;
    std::vector<ReportPictureEntry> Pictures;
    std::vector<ReportLabelEntry> Labels; // [0] unused
    int LabelCount() const { return int(Labels.size()) - 1; }
    int PictureCount() const { return int(Pictures.size()); }

    // The report's scope and page.
    qint32 ReportScope = 0; // 0 all records, 3 search hits, 4 selected hits
    std::vector<qint32> ReportHits; // scopes 3 and 4: position p is entry p - 1
    qint32 RecordsPerPage = 0;
    qint32 PageOffset = 0;
    qint32 LastIndex = -1;
    qint32 NavigationLock = 0; // 4: the scope is smaller than a page
    qint32 LastLoadedRecord = 0;
    int ReportClosing = 0;
    QString PageBoxText = QStringLiteral("1");

    // Runs after every label a composition fills: the window shows the
    // label and lets pending events run; closing the window sets
    // ReportClosing.
    std::function<void()> Yield;
    TextMeasure Measure;

    // Opens the report over scope (0, 3 or 4) with the results window's
    // hits in list order or its selected hits, and composes the page that
    // holds the shown record (the first page over hits); the record page
    // shows its former record again afterwards.
    void Start(ReportRecordSource &source, int scope, const std::vector<qint32> &hits = {});
    // Composes the page at PageOffset.
    void LoadReport(ReportRecordSource &source);
    // The page buttons (0 first, 1 previous, 2 next, 3 last) and Enter in
    // the page box (8, with its text). True when a page was composed.
    bool Navigate(ReportRecordSource &source, int index, const QString &pageBoxText = {});

    // The record at a position of the scope (from 1); 0 for none.
    int RecordAt(const ReportRecordSource &source, qint64 position) const;
    int PageNumber() const;
    int PageCount() const;
    qint32 LastPageOffset() const;
    bool FitsOnePage() const { return LastIndex < RecordsPerPage; }

private:
    void ResetLabel(ReportLabelEntry &label, const ReportRecordSource &source) const;
    void FillLabel(ReportLabelEntry &label, const ReportRecordSource &source) const;
};

// A template's slot: the number that the up to five characters after its
// first "=" begin with.
qint32 TemplateSlot(const QString &text);
// Every "F<n>=<slot>$" and "C<n>=<slot>$" replaced by object n's text.
QString ExpandTemplate(const QString &text, qint32 slot, const ReportRecordSource &source);
// A memo text broken into lines that fit a label of width by height
// twips, each line ending in CR LF; a text that fits stays as it is.
QString WrapMemo(const QString &text, double width, double height, const std::function<QSizeF(const QString &)> &measure);

} // namespace reports

#pragma once

#include "engine/pdfmail/ReportPdf.h"
#include "engine/reports/PrintPrimitives.h"
#include "engine/reports/ReportPage.h"
#include "engine/reports/ReportPrinting.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace controls {
class OptionBox;
class RealButton;
class RealhScroll;
class RealvScroll;
} // namespace controls

namespace engine {
class ImageControl;
class LabelControl;
class LineControl;
class ShapeControl;
} // namespace engine

namespace reports {

class PictureButton;
class Printformer;

// What a report window reads of the running application.
struct ReportWindowContext {
    QString AppName;  // the first part of its settings values' names
    QString AppTitle; // the settings store's application
    std::array<QString, 81> AppCaptions;
    std::array<QString, 60> AppMessages;
    int UiCharset = 0;
    int LanguageCode = 0;
    qint16 ScrollPattern = 0;
    QString SavePdfCaption;
    // The print set-up dialog the record page's commands share.
    std::function<Printformer &()> PrintDialog;
    // Brings the main window to the front after a label showed its record.
    std::function<void()> ShowMainWindow;
    // Runs when the window is closed (the main window's toolbar frame).
    std::function<void()> Closed;
};

// The window of one designed report: a toolbar with the page buttons, the
// page box, the mail and print buttons; the report page on a white
// surface with scroll bars; the Options menu with Print, Print All, Save
// PDF and Exit. It lives as long as the main window and only hides.
class Report : public QMainWindow {
    Q_OBJECT
public:
    Report(ReportPage page, ReportRecordSource &source, platform::PrintSurface &printer, PrintState &state,
           ReportWindowContext context, QWidget *owner);
    ~Report() override;

    ReportPage &page() { return m_page; }
    const ReportPage &page() const { return m_page; }

    // Controls.
    QWidget *Client;
    QWidget *Picture2; // toolbar strip
    QWidget *Frame3;
    std::array<QPushButton *, 4> Command2{}; // first, previous, next, last
    QLineEdit *Text1;                         // page box
    PictureButton *Image1;                    // mail
    PictureButton *Image2;                    // print
    controls::RealButton *RealButton1;
    controls::RealButton *RealButton2;
    QWidget *Picture1; // the page
    controls::RealvScroll *VScroll1;
    controls::RealhScroll *HScroll1;
    QWidget *Picture3; // the corner between the scroll bars
    std::vector<engine::ShapeControl *> FieldShape;
    std::vector<engine::LineControl *> LineXY;
    std::vector<engine::ImageControl *> Image3;
    std::vector<engine::LabelControl *> FLabel;     // from 1; [0] the hidden template
    std::vector<controls::OptionBox *> OptionBox;   // by label index; null where the label has none
    QMenu *ops;
    QAction *PrintM, *PrintAllR, *SavePDFFile, *exitxffas;

    // Save PDF and the mail button's page as a PDF; unset, they do nothing.
    std::function<void()> SavePdfCommand;
    std::function<void()> MailCommand;

    // Opens the report over scope 0 (all records), 3 (hits) or 4 (selected
    // hits) and shows the window.
    void ReportStart(int scope, const std::vector<qint32> &hits = {});

    // Handlers.
    void Command2_Click(int index);
    void Text1_Enter();
    void FLabel_Click(int index);
    void Image1_Click();
    void Image2_Click();
    void PrintM_Click();
    void PrintAllR_Click();
    void exitxffas_Click();
    void Form_Resize();
    void HScroll1_Change();
    void VScroll1_Change();

    // True while a composition, a print or a PDF save runs.
    bool busy() const { return m_busy > 0; }
    // Runs work with the window's commands disabled, so that none starts a
    // second operation while the first lets events run; nothing when one
    // runs already.
    void Compose(const std::function<void()> &work);
    // Composes the page whose first record is at offset, and shows it.
    void ComposeAt(int offset);
    // The page as the window shows it, in points, for the PDF writer.
    engine::ReportPdfPage PdfPage() const;
    int ClickedLabel() const { return m_clickedLabel; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildPage();
    // Before the window first shows: within the screen, over its owner.
    void PlaceOnScreen();
    void ShowPage();
    void ShowLabel(int i);
    void WriteWindowValues();
    void Rescale(const Printformer &dialog);
    // Shows the failure once and abandons the document.
    void PrintFailed();
    ReportPrintContext printContext();

    ReportPage m_page;
    ReportRecordSource &m_source;
    platform::PrintSurface &m_printer;
    PrintState &m_state;
    ReportWindowContext m_context;
    int m_busy = 0;
    bool m_placed = false;
    int m_clickedLabel = 0;
    platform::ColorNumber m_clickedLabelColour = 0;
};

// A text's width and height in a font as the screen measures it, twips.
QSizeF ScreenTextSize(const platform::PrintFont &font, const QString &text);

} // namespace reports

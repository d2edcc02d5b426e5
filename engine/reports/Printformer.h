#pragma once

#include "engine/reports/PrintPrimitives.h"
#include "platform/PrintSurface.h"

#include <QDialog>
#include <QLabel>
#include <QSizeF>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace reports {

// The paper names of the system's paper-size codes 1 to 41.
QString PaperSizeName(int code);

// What the print set-up dialog reads from the running application.
struct PrintformerContext {
    QString AppName;  // the settings store's application name
    QString AppTitle; // names the Custom paper entry and message boxes
    std::array<QString, 60> AppMessages;
    std::array<QString, 81> AppCaptions;
    QString UiFontName = QStringLiteral("Arial");
    int UiCharset = 0;
    int LastPage = 0;
    std::function<int()> CurrentRecord;
    std::function<int()> RecordCount;
    std::function<int()> ShownPage;
    QSizeF PageSurfaceTwips; // the record page's size, for the Custom paper
};

// A picture that answers a click.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The print set-up dialog: chooses the printer, paper, orientation,
// quality, colour and duplex on the printer at once, and holds what the
// callers read after it: the range, the copies, Rescale, and whether it was
// cancelled. Print stores the settings for the next showing and for the
// toolbar's print; Cancel keeps the printer's choices but stores nothing.
class Printformer : public QDialog {
    Q_OBJECT
public:
    Printformer(platform::PrintSurface &printer, PrintState &state, PrintformerContext context,
                QWidget *parent = nullptr);

    // Controls.
    QComboBox *Combo1;  // printers
    QComboBox *Combo2;  // paper sizes, the code as item data
    std::array<PictureButton *, 3> PorL{};       // 1 portrait, 2 landscape
    std::array<QFrame *, 3> ShapL{};             // their marks
    std::array<PictureButton *, 5> DPIBox{};     // qualities 1 to 4
    std::array<QFrame *, 5> DPIFram{};
    std::array<PictureButton *, 3> DPIColorIt{}; // 1 grey, 2 colour
    std::array<QFrame *, 3> DPIcolorFram{};
    QCheckBox *Check1;  // duplex
    QCheckBox *PageScl; // rescale
    QGroupBox *Frame2;  // print range
    std::array<QLineEdit *, 2> Text1{};
    QCheckBox *Check2;  // only the shown record and page
    QGroupBox *Frame3;  // copies
    QLineEdit *Copying;
    QScrollBar *VScroll1;
    QPushButton *Command1; // Print
    QPushButton *Command2; // Cancel

    int PrintCancelled = 1;
    qint32 RangeLimit = 0;

    // Shows the dialog modally after the showing steps; the result is in
    // PrintCancelled. window: the one it asks for when that is not the
    // main window (a report or chart window), which owns it meanwhile.
    void ShowModal(QWidget *window = nullptr);
    // The showing steps: printers, stored settings, paper list.
    void Prepare();
    void AllPagerSizes();

    // Choices.
    void Combo1_Click();
    void Combo2_Click();
    void PorL_Click(int index);
    void DPIBox_Click(int index);
    void DPIColorIt_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void RangeLostFocus();
    void Command1_Click();
    void Command2_Click();
    // Makes the printer with that name the current one; a name no printer
    // has is reported (message 18) and the printer stays.
    void ChoosePrinter(const QString &name);

    // The stored value of a setting, or fallback.
    int StoredNumber(const QString &key, int fallback) const;
    QString StoredPrinter() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void build();
    void showMark(std::array<QFrame *, 3> &marks, int index);
    int rangeValue(int box) const;

    platform::PrintSurface &m_printer;
    PrintState &m_state;
    PrintformerContext m_context;
    bool m_preparing = false;
};

} // namespace reports

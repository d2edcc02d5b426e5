// The main window's menu bar as designed; start-up gives the commands their
// captions and hides those the application leaves out.

#include "engine/recordpage/Form2.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace engine {

namespace {

// Adds the caption as a new command at the end of the menu and returns it, so each caller keeps
// the action in a member for later captions, visibility and connections.
QAction *Command(QMenu *menu, const QString &caption)
{
    return menu->addAction(caption);
}

// Runs a handler when a label or picture is released over it.
class ReleaseFilter : public QObject {
public:
    // The filter is made a child of the watched widget, so it is deleted together with that
    // widget.
    ReleaseFilter(QObject *parent, std::function<void(int)> onRelease) : QObject(parent), m_onRelease(onRelease) {}

protected:
    // Maps the released button to 2 for right, 4 for middle and 1 for every other button; a middle
    // release, for example, reaches the handler as 4. It returns false, so the widget itself still
    // gets the release.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
            m_onRelease(button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1);
        }
        return false;
    }

private:
    std::function<void(int)> m_onRelease;
};

// The handler learns the button released: 1 left, 2 right, 4 middle.
void OnRelease(QWidget *w, std::function<void(int)> handler)
{
    // Each call adds another filter, so wiring the same widget twice would run its handler twice
    // per release.
    w->installEventFilter(new ReleaseFilter(w, std::move(handler)));
}

void OnRelease(QWidget *w, std::function<void()> handler)
{
    // Wraps a handler that takes no button, dropping the number it is given.
    OnRelease(w, std::function<void(int)>([handler](int) { handler(); }));
}

} // namespace

// The menus appear on the bar in the order they are added: File, the documents menu, Edit, Search,
// Help and finally Password.
void Form2::BuildMenus()
{
    BuildFileMenu();
    BuildEditMenu();
    BuildSearchMenu();
    BuildHelpMenu();
    Passmenu = menuBar()->addMenu(QStringLiteral("Password"));
    SetPasswords = Command(Passmenu, QStringLiteral("Set Passwords"));
    // The Password menu starts hidden; its command is already connected for when the menu is
    // shown.
    Passmenu->menuAction()->setVisible(false);
    connect(SetPasswords, &QAction::triggered, this, &Form2::SetPasswords_Click);
}

void Form2::BuildFileMenu()
{
    Fmenu = menuBar()->addMenu(QStringLiteral("&File"));
    Mlist = Command(Fmenu, QStringLiteral("&Open..."));
    newin = Command(Fmenu, QStringLiteral("Create..."));
    importtxt = Command(Fmenu, QStringLiteral("Import..."));
    Exporting = Command(Fmenu, QStringLiteral("Export..."));
    fgdfsdsfg = Fmenu->addSeparator();
    Printingit = Command(Fmenu, QStringLiteral("&Print..."));
    uuiu = Fmenu->addSeparator();
    Exitit = Command(Fmenu, QStringLiteral("E&xit"));
    PrintreportItem(0);

    // The documents menu: one command per document template, and PDF.
    FViewDoc = menuBar()->addMenu(QString());
    ViewDocName[0] = FViewDoc->addAction(QString());
    ViewDocName[0]->setVisible(false);
    connect(ViewDocName[0], &QAction::triggered, this, [this] { ViewDocName_Click(0); });
    PDFA = Command(FViewDoc, QStringLiteral("PDF"));
    FViewDoc->menuAction()->setVisible(false);

    connect(Mlist, &QAction::triggered, this, &Form2::Mlist_Click);
    connect(newin, &QAction::triggered, this, &Form2::newin_Click);
    connect(importtxt, &QAction::triggered, this, &Form2::importtxt_Click);
    connect(Exporting, &QAction::triggered, this, &Form2::Exporting_Click);
    connect(Printingit, &QAction::triggered, this, &Form2::Printingit_Click);
    connect(Exitit, &QAction::triggered, this, &Form2::Exitit_Click);
    connect(PDFA, &QAction::triggered, this, &Form2::PDFA_Click);
}

void Form2::BuildEditMenu()
{
    ops = menuBar()->addMenu(QStringLiteral("&Edit"));
    cuting = Command(ops, QStringLiteral("Cu&t..."));
    cpy = Command(ops, QStringLiteral("&Copy..."));
    copyadress = Command(ops, QStringLiteral("C&opy All..."));
    pasting = Command(ops, QStringLiteral("&Paste..."));
    BankMenuSapacer = ops->addSeparator();
    Erasefile = Command(ops, QStringLiteral("C&lear Record"));
    bl2 = ops->addSeparator();
    newrecit = Command(ops, QStringLiteral("&New Record"));
    ViewInFull = Command(ops, QStringLiteral("Full View..."));
    // Full View exists and is connected, but starts hidden.
    ViewInFull->setVisible(false);

    connect(cuting, &QAction::triggered, this, &Form2::cuting_Click);
    connect(cpy, &QAction::triggered, this, &Form2::cpy_Click);
    connect(copyadress, &QAction::triggered, this, &Form2::copyadress_Click);
    connect(pasting, &QAction::triggered, this, &Form2::pasting_Click);
    connect(Erasefile, &QAction::triggered, this, &Form2::Erasefile_Click);
    connect(newrecit, &QAction::triggered, this, &Form2::newrecit_Click);
    connect(ViewInFull, &QAction::triggered, this, &Form2::ViewInFull_Click);
}

void Form2::BuildSearchMenu()
{
    Findings = menuBar()->addMenu(QStringLiteral("&Search"));
    finden[0] = Command(Findings, QStringLiteral("Find..."));
    // Slot 1 holds a separator, which is why the loop below connects only slots 0, 2 and 3 to
    // finden_Click.
    finden[1] = Findings->addSeparator();
    finden[2] = Command(Findings, QStringLiteral("Sort A-Z..."));
    finden[3] = Command(Findings, QStringLiteral("Sort Z-A..."));
    OldNew = Command(Findings, QStringLiteral("Sort Old-New..."));
    ReplaceSeparator = Findings->addSeparator();
    ReplaceMenu = Command(Findings, QStringLiteral("Replace..."));
    // Chart has no caption and starts hidden; Stats below also starts hidden, and a memo taking
    // the focus hides both again.
    ChartMenu = Command(Findings, QString());
    ChartMenu->setVisible(false);
    Statstical = Command(Findings, QStringLiteral("Stats"));
    Statstical->setVisible(false);
    Dmy3 = Findings->addSeparator();
    IndexFLD = Command(Findings, QStringLiteral("Index"));

    for (int i : {0, 2, 3})
        connect(finden[size_t(i)], &QAction::triggered, this, [this, i] { finden_Click(i); });
    connect(OldNew, &QAction::triggered, this, &Form2::OldNew_Click);
    connect(ReplaceMenu, &QAction::triggered, this, &Form2::ReplaceMenu_Click);
    connect(ChartMenu, &QAction::triggered, this, &Form2::ChartMenu_Click);
    connect(Statstical, &QAction::triggered, this, &Form2::Statstical_Click);
    connect(IndexFLD, &QAction::triggered, this, &Form2::IndexFLD_Click);
}

void Form2::BuildHelpMenu()
{
    helpit = menuBar()->addMenu(QStringLiteral("&Help"));
    infoo = Command(helpit, QStringLiteral("Contents"));
    infoo->setVisible(false);
    Cal = Command(helpit, QStringLiteral("Calculator"));
    // Ten hidden commands without captions, each passing its own index, 0 to 9, to Opt_Click.
    for (int i = 0; i < 10; ++i) {
        Opt[size_t(i)] = Command(helpit, QString());
        Opt[size_t(i)]->setVisible(false);
        connect(Opt[size_t(i)], &QAction::triggered, this, [this, i] { Opt_Click(i); });
    }
    dummyblank = helpit->addSeparator();
    Aboutit = Command(helpit, QStringLiteral("&About"));

    connect(infoo, &QAction::triggered, this, &Form2::infoo_Click);
    connect(Cal, &QAction::triggered, this, &Form2::Cal_Click);
    connect(Aboutit, &QAction::triggered, this, &Form2::Aboutit_Click);
}

void Form2::ConnectFixedControls()
{
    OnRelease(Image[1], [this] { Image1_MouseUp(); });
    OnRelease(Image[2], [this] { Image2_MouseUp(); });
    OnRelease(Image[3], [this] { Image3_Click(); });
    OnRelease(Image[4], [this] { Image4_Click(); });
    // Only Image 5 learns which button was released; the other pictures run their handlers for any
    // button.
    OnRelease(Image[5], std::function<void(int)>([this](int button) { Image5_MouseUp(button); }));
    OnRelease(Image[6], [this] { Image6_MouseUp(); });
    OnRelease(Image[7], [this] { Image7_Click(); });
    OnRelease(Image8[1], [this] { Image8_Click(); });
    // The six record-moving buttons, 0 to 5; Ctrl with digits 1 to 6 on the main keyboard clicks
    // these same indexes, and Enter in the record-number box moves the focus to button 3.
    for (int i = 0; i < 6; ++i)
        connect(Command2[size_t(i)], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    connect(newbut, &QPushButton::clicked, this, &Form2::newbut_Click);
    // The five page tabs, 0 to 4; Shift with F1 to F5 in a memo calls PGE_Click with the same 0 to
    // 4.
    for (int i = 0; i < 5; ++i)
        connect(Pge[size_t(i)], &controls::TabButton::Click, this, [this, i] { PGE_Click(i); });
    // Both timers are connected here, but this code does not start either of them.
    connect(Timer2, &QTimer::timeout, this, &Form2::Timer2_Timer);
    connect(Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);
    WatchPagePointer();
    ConnectEntryControls();
}

void Form2::ConnectLabel(int index)
{
    // When the slot holds no label, only the click connection is skipped; the pointer watching
    // below still runs for that index.
    if (LabelControl *label = Title.at(index))
        connect(label, &LabelControl::Click, this, [this, index] { Title_Click(index); });
    WatchLabelPointer(index);
}

void Form2::ConnectButton(int index)
{
    // The index is captured by value, so each button reports its own slot to Command1_Click; input
    // watching runs even when the slot is empty.
    if (ButtonControl *button = Command1.at(index))
        connect(button, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
    WatchButtonInput(index);
}

void Form2::ConnectCheckBox(int index)
{
    // An empty slot gets no click connection, but the entry wiring for the index is still
    // installed.
    if (controls::OptionBox *check = CheckBox.at(index))
        connect(check, &controls::OptionBox::Click, this, [this, index] { CheckBox_Click(index); });
    ConnectCheckBoxEntry(index);
}

void Form2::ConnectCombo(int index)
{
    // As with the other slots, an empty combo slot still gets its entry wiring.
    if (controls::ComboBorder *combo = Cb.at(index))
        connect(combo, &controls::ComboBorder::Click, this, [this, index] { Cb_Click(index); });
    ConnectComboEntry(index);
}

} // namespace engine

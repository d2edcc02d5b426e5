/*
 * Builds the designer's main window: a menu bar over a fixed-width strip of tool images, a style
 * row, a property row and a position block, with a progress bar that takes the style row's place
 * during long work. Each Make step creates widgets on the strip and records their place in twips
 * in m_placed. LayoutForScreen then turns those places into pixels, and ComputeHeights turns the
 * bottoms of two controls into the short and full window heights kept in the shared context.
 * Controls and actions are found again by object name through Control and Action, which SetText,
 * Text and the language code use to set captions and tooltips. The canvas, the other windows, the
 * design and the language state all come from the shared ShellContext, which this window reads and
 * changes on activation, on a language switch and on closing.
 */
#include "designer/shell/Form1.h"

#include "designer/canvas/Form2.h"
#include "designer/model/ChangedTexts.h"
#include "designer/propertybar/NudgePad.h"
#include "platform/DateFormat.h"
#include "platform/MsgBox.h"
#include "platform/Rounding.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/Units.h"
#include "platform/WindowFit.h"
#include "platform/WinColor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace designer::shell {

namespace {

// Every place below is in twips; LayoutForScreen turns them into pixels, and StripWidth becomes
// the window's fixed width.
constexpr int StripWidth = 12345; // twips
constexpr int ToolTop = 45;
constexpr int ToolSize = 375;
constexpr int StyleTop = 510;
constexpr int PropertyTop = 945;
// Point size for each control whose placement carries a font size; LayoutForScreen multiplies it
// by the screen scale.
constexpr double ControlFont = 9;
// Key pair under which closeEvent stores the window's left and top, in twips.
const QString ProgramTitle = QStringLiteral("Formacet");
const QString SettingsSection = QStringLiteral("Settings");

// Every twip-to-pixel and pixel-to-twip value in this file goes through this rounding, so the same
// number always gives the same pixel count.
int Whole(double v)
{
    return int(platform::RoundHalfEven(v));
}

// A tool image of our own: a symbol on a raised square.
QPixmap ToolPicture(QChar symbol)
{
    // 25 pixels square, with a 22-pixel face at (1,1): one transparent pixel on the top and left,
    // two on the right and bottom.
    QPixmap picture(25, 25);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QColor(128, 128, 128));
    p.setBrush(QColor(236, 233, 216));
    p.drawRoundedRect(1, 1, 22, 22, 3, 3);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(1, 1, 22, 22), Qt::AlignCenter, QString(symbol));
    return picture;
}

// The arrow between end bars that marks the width box, or upright the
// height box.
QPixmap SizeArrow(bool upright)
{
    // The arrow is always drawn lying down, 18 by 9; the upright form uses a 9 by 18 pixmap and
    // turns the drawing instead.
    QPixmap picture(upright ? 9 : 18, upright ? 18 : 9);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QColor(0, 0, 128));
    if (upright) {
        // A quarter turn and then a shift of 9 take a point (x, y) to (9 - y, x). The left end bar
        // from (0,0) to (0,8) thus becomes the top bar from (9,0) to (1,0), and the whole arrow
        // stays inside the pixmap.
        p.translate(9, 0);
        p.rotate(90);
    }
    p.drawLine(0, 0, 0, 8);
    p.drawLine(17, 0, 17, 8);
    p.drawLine(1, 4, 16, 4);
    p.drawLine(1, 4, 4, 1);
    p.drawLine(1, 4, 4, 7);
    p.drawLine(16, 4, 13, 1);
    p.drawLine(16, 4, 13, 7);
    return picture;
}

// Example: c = 200 with i = 30 gives 185; c = 10 with i = 30 would be -5 and is held at 0.
int Component(int c, int i)
{
    // Half a step darker a row; a component never goes below 0.
    return std::max(0, Whole(c - i / 2.0));
}

} // namespace

// Always lists 8, then every size from 9 to 72 points that comes out as a whole number of pixels
// at this dpi. At 96 dpi, n * 96 / 72 is whole only for multiples of 3, so the list is 8, 9, 12,
// 15 and so on up to 72. At 72 dpi every size from 9 to 72 is listed.
QStringList FontSizesFor(double dpi)
{
    QStringList sizes{QStringLiteral("8")};
    for (int n = 9; n <= 72; ++n) {
        const double pixels = n * dpi / 72;
        // An exact comparison: 9 * 96 / 72 is exactly 12.0, while 10 * 96 / 72 is about 13.33 and
        // is left out.
        if (pixels == std::floor(pixels))
            sizes << QString::number(n);
    }
    return sizes;
}

// Paints three bands, each fading 30 rows from the back colour towards darker. A row y gets the
// back colour lowered by i / 2 in each component, where i is its step in the band. Rows 0, 31 and
// 32 keep the back colour, and rows beyond the image's height are skipped.
QImage ToolbarBands(int width, int height, QColor back)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(back);
    auto line = [&](int y, int i) {
        if (y < 0 || y >= height)
            return;
        const QRgb colour = qRgb(Component(back.red(), i), Component(back.green(), i), Component(back.blue(), i));
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(row, row + width, colour);
    };
    // The first loop paints rows 1 to 30 and 33 to 62. The second paints rows 61 to 90, and
    // because it runs later it overwrites rows 61 and 62 with its first two steps.
    for (int i = 1; i <= 30; ++i) {
        line(i, i);
        line(i + 32, i);
    }
    for (int i = 1; i <= 30; ++i)
        line(i + 60, i);
    return image;
}

// The order matters: the menus must exist before BuildLanguageMenu fills m_languageMenu, and every
// Make step must have added its places before LayoutForScreen walks m_placed at scale 1.
Form1::Form1(ShellContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("Form1"));
    // A fixed single border, minimise and close but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSizeF(8.25);
    setFont(windowFont);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("strip"));
    setCentralWidget(m_strip);
    // A move over the strip's own surface hides the tool images' hover frame.
    m_strip->setMouseTracking(true);
    m_strip->installEventFilter(this);
    // The Make steps only create widgets and record their twip places; nothing is positioned until
    // LayoutForScreen runs, so a new control must be recorded in m_placed before that call.
    MakeMenus();
    MakeToolRow();
    MakeStyleRow();
    MakePropertyRow();
    MakeProgressStrip();
    LayoutForScreen(1);
}

Form1::~Form1() = default;

// The object name is what Action, SetText and Text later search for, so it must stay unique among
// the window's actions.
QAction *Form1::AddAction(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void Form1::MakeMenus()
{
    QMenuBar *bar = menuBar();
    // The menu object gets the name with "_menu" added, and its menu action gets the plain name.
    // Action(name) therefore finds the action that carries the top-level caption, and the QMenu
    // with the longer name never matches a QAction search.
    auto topMenu = [&](const QString &name, const QString &caption) {
        QMenu *menu = bar->addMenu(caption);
        menu->setObjectName(name + QStringLiteral("_menu"));
        menu->menuAction()->setObjectName(name);
        return menu;
    };

    QMenu *file = topMenu(QStringLiteral("fileopenit"), QStringLiteral("&File"));
    AddAction(file, QStringLiteral("newproject"), QStringLiteral("&New Project"));
    AddAction(file, QStringLiteral("Openit"), QStringLiteral("&Open Project"));
    AddAction(file, QStringLiteral("savefileit_0"), QStringLiteral("S&ave Project"));
    AddAction(file, QStringLiteral("savefileit_1"), QStringLiteral("Sav&e Project As..."));
    file->addSeparator();
    AddAction(file, QStringLiteral("Compile95"), QStringLiteral("Create Application..."));
    file->addSeparator();
    // Five recent-project slots, named fileloader_1 to fileloader_5 and left without captions;
    // ShowRecentList fills them and hides the empty ones.
    for (int k = 1; k <= 5; ++k)
        m_fileloader.push_back(AddAction(file, QStringLiteral("fileloader_%1").arg(k), QString()));
    file->addSeparator();
    QAction *exit = AddAction(file, QStringLiteral("exitr"), QStringLiteral("E&xit"));
    // Ctrl+Q runs the same exit path as the menu entry, including the leave-design check.
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &Form1::exitr_Click);

    QMenu *edit = topMenu(QStringLiteral("er"), QStringLiteral("&Edit"));
    m_editMenu = edit;
    AddAction(edit, QStringLiteral("CopyOb"), QStringLiteral("Copy..."));
    AddAction(edit, QStringLiteral("PasteOb"), QStringLiteral("Paste..."));
    AddAction(edit, QStringLiteral("SelAll"), QStringLiteral("Select All..."));
    AddAction(edit, QStringLiteral("DeleteTheObject"), QStringLiteral("Delete..."));
    QMenu *toPage = edit->addMenu(QStringLiteral("Move to Page...."));
    toPage->menuAction()->setObjectName(QStringLiteral("MtP"));
    // Object names count from 0 (MtPage_0 to MtPage_4), while captions count from 1.
    for (int page = 1; page <= 5; ++page)
        AddAction(toPage, QStringLiteral("MtPage_%1").arg(page - 1), QString::number(page));
    AddAction(edit, QStringLiteral("CreateTable"), QStringLiteral("Create Table..."))->setVisible(false);
    AddAction(edit, QStringLiteral("Titleheading"), QStringLiteral("Configurations"));
    AddAction(edit, QStringLiteral("SearchWindow"), QStringLiteral("Search Window"));
    connect(AddAction(edit, QStringLiteral("ctable"), QStringLiteral("&Color Table")), &QAction::triggered, this,
            &Form1::ctable_Click);
    AddAction(edit, QStringLiteral("fuckey"), QStringLiteral("Function Keys"));
    connect(AddAction(edit, QStringLiteral("comlabs"), QStringLiteral("Common Labels")), &QAction::triggered, this,
            &Form1::comlabs_Click);
    AddAction(edit, QStringLiteral("NewReport"), QStringLiteral("Add New Report"));
    AddAction(edit, QStringLiteral("ReportDesigner_0"), QString())->setVisible(false);

    QMenu *add = topMenu(QStringLiteral("construct"), QStringLiteral("&Add"));
    AddAction(add, QStringLiteral("ClocMenu"), QStringLiteral("Clock"));
    AddAction(add, QStringLiteral("HelpMenu"), QStringLiteral("Help Bar"));
    AddAction(add, QStringLiteral("YRecordID"), QStringLiteral("Record-ID"));
    QMenu *date = add->addMenu(QStringLiteral("Date"));
    date->menuAction()->setObjectName(QStringLiteral("exs2"));
    QMenu *stamp = add->addMenu(QStringLiteral("Date Stamp"));
    stamp->menuAction()->setObjectName(QStringLiteral("exs3"));
    // Six entries in each date menu, one per format; FillDateMenus writes their texts.
    for (int i = 0; i < 6; ++i) {
        m_dateObject.push_back(AddAction(date, QStringLiteral("DateVal2_%1").arg(i), QString()));
        m_dateStamp.push_back(AddAction(stamp, QStringLiteral("DateVal_%1").arg(i), QString()));
    }
    AddAction(add, QStringLiteral("Documentbox"), QStringLiteral("Document Box"));
    connect(AddAction(add, QStringLiteral("EditLines"), QStringLiteral("Edit Lines")), &QAction::triggered, this,
            &Form1::EditLines_Click);
    AddAction(add, QStringLiteral("Pagers"), QStringLiteral("Page"));
    AddAction(add, QStringLiteral("ScaleItSizes"), QStringLiteral("Scale"));
    AddAction(add, QStringLiteral("StGrid"), QStringLiteral("Snap to Grid"));

    // The Test Script menu stays hidden until Form_Activate finds a design template with both an
    // extension and a text.
    m_testMenu = topMenu(QStringLiteral("ScripTesting"), QStringLiteral("Test Script"));
    m_scripTesting = m_testMenu->menuAction();
    m_scripTesting->setVisible(false);
    for (int t = 0; t < 10; ++t)
        m_testTemplate.push_back(AddAction(m_testMenu, QStringLiteral("TestTemplate_%1").arg(t), QString()));

    QMenu *help = topMenu(QStringLiteral("q1"), QStringLiteral("&Help"));
    connect(AddAction(help, QStringLiteral("q2"), QStringLiteral("&Contents")), &QAction::triggered, this,
            &Form1::q2_Click);
    m_languageMenu = help->addMenu(QStringLiteral("&Language"));
    m_languageMenu->menuAction()->setObjectName(QStringLiteral("LangUagess"));
    // An empty language list still makes one blank, unchecked entry, so the Language menu never
    // has zero items.
    BuildLanguageMenu({});
    AddAction(help, QStringLiteral("Tutorials"), QStringLiteral("Tutorials..."));
    AddAction(help, QStringLiteral("q3"), QStringLiteral("&About..."));
}

// The image is a label, not a button, so its click handling must be hooked up elsewhere. The last
// field of its placement marks it move-only: LayoutForScreen still sizes it from the twip values
// given here.
QLabel *Form1::AddImage(const QString &name, int left, int top, const QString &toolTip, QChar symbol)
{
    auto *image = new QLabel(m_strip);
    image->setObjectName(name);
    image->setPixmap(ToolPicture(symbol));
    image->setToolTip(toolTip);
    m_placed.push_back({image, left, top, ToolSize, ToolSize, 0, true});
    return image;
}

void Form1::MakeToolRow()
{
    struct Tool {
        const char *name;
        const char *tip;
        char symbol;
    };
    static constexpr Tool tools[] = {
        {"SaveButton", "Save Project", 'S'},   {"OpenButton", "Open Project", 'O'},
        {"Image1", "Label", 'A'},              {"Image2", "Field Box", 'F'},
        {"Image3", "Memo Box", 'M'},           {"Image4", "Combo Box", 'C'},
        {"Image5", "Picture Field Box", 'Q'},  {"Image6", "Line", '/'},
        {"Image7", "E-mail Field Box", '@'},   {"Image8", "Check Box", 'K'},
        {"Image9", "Square", '#'},             {"Image12", "Picture", 'P'},
        {"Image14", "Add Button...", 'B'},     {"FrameBt", "Add Script...", 'H'},
        {"Select_Button", "Select Area...", '+'}, {"Image10", "Show and Edit reports...", 'E'},
        {"Image11", "Compile and Run App...", '>'}, {"ColPal_0", "Colours", '*'},
        {"LOckBttn_0", "Lock Controls...", 'L'},
    };
    // Tools step 420 twips apart from 60: 60, 480, 900 and so on, so the nineteenth, LOckBttn_0,
    // lands at 7620.
    int left = 60;
    for (const Tool &tool : tools) {
        AddImage(QString::fromLatin1(tool.name), left, ToolTop, QString::fromLatin1(tool.tip),
                 QChar::fromLatin1(tool.symbol));
        left += 420;
    }
    // After the loop left is 8040, so left - 420 puts Unlock exactly over LOckBttn_0, and the two
    // take turns there.
    QLabel *unlock = AddImage(QStringLiteral("LOckBttn_1"), left - 420, ToolTop, QStringLiteral("Unlock Controls..."),
                              QLatin1Char('U'));
    unlock->hide();
    // The hover and pressed frames of the tool images.
    for (const char *frame : {"BuShade", "BuDown"}) {
        auto *w = new QFrame(m_strip);
        w->setObjectName(QString::fromLatin1(frame));
        w->setFrameShape(QFrame::Box);
        w->hide();
        // Both frames start hidden at one tool's place, 405 twips square; the hover and press
        // handling moves and shows them.
        m_placed.push_back({w, 45, ToolTop - 15, 405, 405, 0, false});
    }
    for (int i = 0; i < 6; ++i) {
        auto *sep = new QFrame(m_strip);
        sep->setObjectName(QStringLiteral("Line2_%1").arg(i));
        sep->setFrameShape(QFrame::VLine);
        sep->setFrameShadow(QFrame::Sunken);
        // Separators are 1680 twips apart, which is four tool steps.
        m_placed.push_back({sep, 900 + i * 1680 + 15, ToolTop, 30, ToolSize, 0, false});
    }
}

void Form1::MakeStyleRow()
{
    auto *fonts = new QComboBox(m_strip);
    fonts->setObjectName(QStringLiteral("text3"));
    fonts->setEditable(true);
    // A height of 0 lets LayoutForScreen take the combo's own size hint for its height.
    m_placed.push_back({fonts, 75, 525, 1935, 0, ControlFont, false});
    auto *sizes = new QComboBox(m_strip);
    sizes->setObjectName(QStringLiteral("FontSizing"));
    sizes->setEditable(true);
    m_placed.push_back({sizes, 2085, 525, 645, 0, ControlFont, false});
    // The style and alignment buttons: a letter on a button face that
    // stays pressed while on, as narrow as their places are.
    const QString buttonLook = QStringLiteral(
        "QCheckBox::indicator, QRadioButton::indicator { width: 0px; height: 0px; border: none; image: none;"
        " background: transparent; }"
        "QCheckBox, QRadioButton { border: 1px outset palette(mid); border-radius: 2px; background: palette(button);"
        " padding-left: 6px; spacing: 0px; }"
        "QCheckBox:checked, QRadioButton:checked { border-style: inset; background: palette(midlight); }");
    const char *styles[] = {"Check1", "Check2", "Check3"};
    const char *styleText[] = {"B", "I", "U"};
    const char *styleTips[] = {"Bold", "Italic", "Underline"};
    for (int i = 0; i < 3; ++i) {
        auto *style = new QCheckBox(QString::fromLatin1(styleText[i]), m_strip);
        style->setObjectName(QString::fromLatin1(styles[i]));
        style->setStyleSheet(buttonLook);
        style->setToolTip(QString::fromLatin1(styleTips[i]));
        QFont letter = style->font();
        letter.setBold(i == 0);
        letter.setItalic(i == 1);
        letter.setUnderline(i == 2);
        style->setFont(letter);
        m_placed.push_back({style, 2805 + i * 390, StyleTop, 360, 360, 0, false});
    }
    const char *align[] = {"L", "R", "C"};
    const char *alignTips[] = {"Left", "Right", "Centre"};
    for (int i = 0; i < 3; ++i) {
        // The three radio buttons share the strip as their parent, so Qt keeps at most one of them
        // checked.
        auto *option = new QRadioButton(QString::fromLatin1(align[i]), m_strip);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setStyleSheet(buttonLook);
        option->setToolTip(QString::fromLatin1(alignTips[i]));
        m_placed.push_back({option, 4035 + i * 390, StyleTop, 360, 360, 0, false});
    }
    auto *allPages = new QCheckBox(QStringLiteral("All Pages"), m_strip);
    allPages->setObjectName(QStringLiteral("Check4"));
    m_placed.push_back({allPages, 5340, StyleTop, 1215, 360, 0, false});
    auto *print = new QCheckBox(QStringLiteral("Print"), m_strip);
    print->setObjectName(QStringLiteral("Printon"));
    m_placed.push_back({print, 6630, StyleTop, 975, 360, 0, false});
    auto *icon = new QLabel(m_strip);
    icon->setObjectName(QStringLiteral("SelIcon"));
    m_placed.push_back({icon, 7680, StyleTop, 375, 360, 0, false});
    auto *item = new QLabel(m_strip);
    item->setObjectName(QStringLiteral("Selitem"));
    // Move-only with a width of 0: LayoutForScreen fits this label to its text, and
    // ShowSelectedItem refits it after each change.
    m_placed.push_back({item, 8130, 570, 0, 0, ControlFont, true});
    auto *colours = new QFrame(m_strip);
    colours->setObjectName(QStringLiteral("ColPal_1"));
    colours->setFrameShape(QFrame::Panel);
    // Shown by the colour palette while it is open.
    colours->setEnabled(false);
    colours->hide();
    m_placed.push_back({colours, 8760, StyleTop, 375, 360, 0, false});
    auto *erase = new QLabel(m_strip);
    erase->setObjectName(QStringLiteral("Command2"));
    erase->setPixmap(ToolPicture(QLatin1Char('X')));
    erase->setToolTip(QStringLiteral("Delete selected object..."));
    erase->hide();
    m_placed.push_back({erase, 9210, StyleTop, 375, 360, 0, false});
    // Six rules of 2100 twips each, laid end to end at the top of the style row.
    for (int i = 0; i < 6; ++i) {
        auto *sep = new QFrame(m_strip);
        sep->setObjectName(QStringLiteral("Line1_%1").arg(i));
        sep->setFrameShape(QFrame::HLine);
        sep->setFrameShadow(QFrame::Sunken);
        m_placed.push_back({sep, i * 2100, 465, 2100, 30, 0, false});
    }
}

void Form1::MakePropertyRow()
{
    const char *captions[] = {"Name", "Length", "Tab", "Border"};
    const int lefts[] = {45, 2700, 3795, 4950};
    // Captions at top 1005, a little below the edit boxes at 960, so that the text lines up with
    // the text inside the boxes. Move-only with width 0, so each label is fitted to its caption.
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromLatin1(captions[i]), m_strip);
        label->setObjectName(QStringLiteral("Lbx_%1").arg(i));
        m_placed.push_back({label, lefts[i], 1005, 0, 0, ControlFont, true});
    }
    struct Box {
        const char *name;
        int left, width;
    };
    // Name tag, field length and tab order, in that order from left to right.
    static constexpr Box boxes[] = {{"FDLabel", 555, 2070}, {"FieldGTH", 3330, 405}, {"Text4", 4275, 600}};
    for (const Box &box : boxes) {
        auto *edit = new QLineEdit(m_strip);
        edit->setObjectName(QString::fromLatin1(box.name));
        m_placed.push_back({edit, box.left, 960, box.width, 285, ControlFont, false});
    }
    auto *border = new QScrollBar(Qt::Horizontal, m_strip);
    border->setObjectName(QStringLiteral("BF"));
    // RefreshProperties sets its value from the selected object's border with signals blocked.
    border->setRange(0, 12);
    m_placed.push_back({border, 5535, 990, 1035, 240, 0, false});
    // Each box is ticked when its flag is set: locked, left out of searches,
    // and (the third, despite its control's name) allowed in charts.
    const char *flags[] = {"LockEnabled", "NOsearch", "NoChart"};
    const char *flagText[] = {"Lock", "No Search", "Chart"};
    const char *flagTips[] = {"Information cannot be change once entered in...", "Field cannot be searched...",
                              "Field can be charted..."};
    // Wide enough for their captions, up to the position block's column.
    const int flagLefts[] = {6645, 7440, 8640}, flagWidths[] = {780, 1185, 1185};
    for (int i = 0; i < 3; ++i) {
        auto *flag = new QCheckBox(QString::fromLatin1(flagText[i]), m_strip);
        flag->setObjectName(QString::fromLatin1(flags[i]));
        flag->setToolTip(QString::fromLatin1(flagTips[i]));
        m_placed.push_back({flag, flagLefts[i], 945, flagWidths[i], 330, 0, false});
    }
    MakePositionBlock();
}

void Form1::MakePositionBlock()
{
    // The position and size boxes stand two by two at the right of the tool
    // and style rows, so they show whatever the window's height; the nudge
    // pad beside them.
    constexpr int left = 9975, top = 90, column = 780, row = 450;
    // i % 2 picks the column and i / 2 the row: LeftP at (9975, 90), TopP at (10755, 90), WidthP
    // at (9975, 540), HeightP at (10755, 540). The size boxes also get a tinted background.
    const char *names[] = {"LeftP", "TopP", "WidthP", "HeightP"};
    for (int i = 0; i < 4; ++i) {
        auto *edit = new QLineEdit(m_strip);
        edit->setObjectName(QString::fromLatin1(names[i]));
        if (i >= 2)
            edit->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; }"));
        m_placed.push_back({edit, left + (i % 2) * column, top + (i / 2) * row, 495, 285, ControlFont, false});
    }
    const char *xy[] = {"LabelX", "LabelY"};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromLatin1(i == 0 ? "X :" : "Y :"), m_strip);
        label->setObjectName(QString::fromLatin1(xy[i]));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        // X : stands just left of LeftP, at 9645; Y : stands in the gap before TopP, at 10470.
        if (i == 0)
            m_placed.push_back({label, left - 330, top, 315, 285, ControlFont, false});
        else
            m_placed.push_back({label, left + column - 285, top, 270, 285, ControlFont, false});
    }
    for (int i = 0; i < 2; ++i) {
        auto *mark = new QLabel(m_strip);
        mark->setObjectName(QStringLiteral("Ix_%1").arg(i));
        mark->setPixmap(SizeArrow(i == 1));
        // The horizontal arrow marks WidthP from its left; the upright one sits between the two
        // size boxes and marks HeightP.
        if (i == 0)
            m_placed.push_back({mark, left - 360, top + row + 75, 270, 135, 0, false});
        else
            m_placed.push_back({mark, left + column - 225, top + row + 15, 135, 270, 0, false});
    }
    // To the right of the TopP column: 9975 + 2 * 780 - 210 = 11325.
    auto *pad = new NudgePad(m_strip);
    pad->setObjectName(QStringLiteral("Picture4"));
    m_placed.push_back({pad, left + 2 * column - 210, 45, 840, 825, 0, false});
}

void Form1::MakeProgressStrip()
{
    // The outline of the progress bar, over the place of the font boxes; this is why ProgressBar
    // hides the style row.
    m_shape2 = new QFrame(m_strip);
    m_shape2->setObjectName(QStringLiteral("Shape2"));
    m_shape2->setStyleSheet(QStringLiteral("#Shape2 { border: 1px solid palette(highlight); background: palette(light); }"));
    m_placed.push_back({m_shape2, 75, 555, 2475, 315, 0, false});
    m_label1 = new QLabel(m_strip);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_placed.push_back({m_label1, 180, 600, 0, 0, ControlFont, true});
    m_shape1 = new QFrame(m_strip);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setStyleSheet(QStringLiteral("#Shape1 { background: palette(highlight); }"));
    // The filled part starts at width 0, and LayoutForScreen keeps it at 0; ProgressAdvance widens
    // it.
    m_placed.push_back({m_shape1, 105, 585, 0, 255, 0, false});
    // The caption again inside the bar, in the highlight text colour: the part
    // of the caption the bar covers shows inverted.
    m_label2 = new QLabel(m_shape1);
    m_label2->setObjectName(QStringLiteral("Label2"));
    QPalette inverted = m_label2->palette();
    inverted.setColor(QPalette::WindowText, inverted.color(QPalette::HighlightedText));
    m_label2->setPalette(inverted);
    m_placed.push_back({m_label2, 60, 15, 0, 0, ControlFont, true});
    // All four stay hidden until ProgressBar is given a caption.
    for (QWidget *w : {m_shape1, m_shape2, static_cast<QWidget *>(m_label1), static_cast<QWidget *>(m_label2)})
        w->hide();
}

// Uses each recorded place: the optional font size first, because fitting a label depends on its
// font, then the geometry. Width comes from the twips when it is given and otherwise from the
// widget as it is; height comes from the twips or the size hint.
void Form1::LayoutForScreen(double dpiScale)
{
    // Scales twips by the screen factor before converting; at 15 twips a pixel, a 375-twip tool
    // image comes to 25 pixels.
    const auto px = [dpiScale](int twips) { return Whole(platform::TwipsToPixels(twips * dpiScale)); };
    for (const Placed &p : m_placed) {
        if (p.fontSize > 0) {
            QFont font = p.widget->font();
            font.setPointSizeF(p.fontSize * dpiScale);
            p.widget->setFont(font);
        }
        // Only move-only labels without a given width are fitted to their text, and this happens
        // before the width is read below.
        if (auto *label = qobject_cast<QLabel *>(p.widget); label && p.moveOnly && p.width == 0)
            label->adjustSize();
        // Both branches for a positive width give px(p.width); a width of 0 keeps the widget's
        // current width, which for a fitted label is its text width.
        const int width = p.width > 0 && !p.moveOnly ? px(p.width) : p.width > 0 ? px(p.width) : p.widget->width();
        const int height = p.height > 0 ? px(p.height) : p.widget->sizeHint().height();
        // Shape1 always gets width 0 here, so a layout pass also empties the progress bar.
        p.widget->setGeometry(px(p.left), px(p.top), p.widget == m_shape1 ? 0 : width, height);
    }
    // The window's width is fixed; the window is never resized sideways.
    setFixedWidth(Whole(platform::TwipsToPixels(StripWidth)));
}

// Turns the strip's plain window colour into the banded picture and makes the strip paint it as
// its background.
void Form1::PaintBands()
{
    const QColor back = m_strip->palette().color(QPalette::Window);
    // At least the strip, the window's width and 1305 twips tall, so the bands cover the strip
    // even before it reaches its full height.
    const QSize inside = m_strip->size().expandedTo(QSize(width(), Whole(platform::TwipsToPixels(1305))));
    QPalette palette = m_strip->palette();
    palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(ToolbarBands(inside.width(), inside.height(), back))));
    m_strip->setPalette(palette);
    m_strip->setAutoFillBackground(true);
}

void Form1::ComputeHeights()
{
    // The frame: what the window has outside its strip (title bar, border
    // and the menu bar). The title bar and border count only as far as the
    // window manager has framed the window by now.
    m_outsideAtComputing = frameGeometry().height() - geometry().height();
    // The menu bar is counted separately through its size hint, because the strip's geometry does
    // not include it.
    const int frame = m_outsideAtComputing + menuBar()->sizeHint().height();
    const QWidget *check3 = Control(QStringLiteral("Check3"));
    const QWidget *lock = Control(QStringLiteral("LockEnabled"));
    // Short height: the bottom of the style row (Check3) plus the frame, plus 30 twips of margin.
    // Full height: the bottom of the property row (LockEnabled) plus the frame. Both must be
    // computed after LayoutForScreen has placed the controls.
    m_context.MainWindowShortHeight = Whole(platform::PixelsToTwips(check3->geometry().bottom() + 1 + frame) + 30);
    m_context.MainWindowFullHeight = Whole(platform::PixelsToTwips(lock->geometry().bottom() + 1 + frame));
    SetHeightTwips(m_context.MainWindowShortHeight);
}

// Example: if the twips convert to 140 pixels and 30 pixels were outside at computing, the fixed
// height is 110. The result is never below 1.
void Form1::SetHeightTwips(int twips)
{
    // The heights hold the frame as it was when they were computed: that
    // one comes off, so the rows show whatever frame arrives later.
    setFixedHeight(std::max(1, Whole(platform::TwipsToPixels(twips)) - m_outsideAtComputing));
}

// Refills the size list for the given dpi, dropping any earlier items.
void Form1::FillFontSizes(double dpi)
{
    auto *sizes = static_cast<QComboBox *>(Control(QStringLiteral("FontSizing")));
    sizes->clear();
    sizes->addItems(FontSizesFor(dpi));
}

void Form1::ShowRecentList()
{
    // An empty slot is no entry of the menu.
    for (int k = 1; k <= 5; ++k) {
        // Slot k of the menu shows entry k - 1 of the shared list.
        const QString &path = m_context.RecentList[size_t(k - 1)];
        fileloader(k)->setText(path);
        fileloader(k)->setVisible(!path.isEmpty());
    }
}

// Replaces every language entry. Entry i is named LanGU_i and runs LanGU_Click(i), so indexes
// follow the order of the list given.
void Form1::BuildLanguageMenu(const QStringList &languages)
{
    // The old entries are deleted, which also removes them from the menu, before new ones are
    // added at the same indexes.
    for (QAction *a : m_languages)
        delete a;
    m_languages.clear();
    const QStringList names = languages.isEmpty() ? QStringList{QString()} : languages;
    for (int i = 0; i < names.size(); ++i) {
        QAction *entry = AddAction(m_languageMenu, QStringLiteral("LanGU_%1").arg(i), names[i]);
        entry->setCheckable(true);
        // Ticked only when the name matches the language in force; the blank entry is never
        // ticked.
        entry->setChecked(!names[i].isEmpty() && names[i] == m_context.language.LanguageName);
        // i is captured by value, so each entry keeps its own index.
        connect(entry, &QAction::triggered, this, [this, i] { LanGU_Click(i); });
        m_languages.push_back(entry);
    }
}

// Returns null for any index outside the current entries; SwitchLanguage relies on this to ignore
// a bad index.
QAction *Form1::LanGU(int i) const
{
    return i >= 0 && size_t(i) < m_languages.size() ? m_languages[size_t(i)] : nullptr;
}

// Writes the same six texts into both date menus: five fixed formats of the given date value, then
// its general form in slot 5.
void Form1::FillDateMenus(double now)
{
    static const char *forms[] = {"dddd dd-mmm-yyyy", "dd-mmmm-yyyy", "dd-mm-yyyy", "mm-dd-yyyy", "yyyy-mm-dd"};
    for (int i = 0; i < 5; ++i) {
        const QString text = platform::FormatDate(now, QString::fromLatin1(forms[i]));
        m_dateObject[size_t(i)]->setText(text);
        m_dateStamp[size_t(i)]->setText(text);
    }
    m_dateObject[5]->setText(platform::GeneralDate(now));
    m_dateStamp[5]->setText(platform::GeneralDate(now));
}

// Searches the whole window recursively, so actions inside menus and submenus are found; if two
// share a name, the first one found is returned.
QAction *Form1::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Searches only the strip's widgets, so menu actions never match here.
QWidget *Form1::Control(const QString &name) const
{
    return m_strip->findChild<QWidget *>(name);
}

// Actions win over widgets with the same name. On a widget, a tooltip can always be set, but a
// caption only on a QLabel; other widgets and unknown names are left unchanged.
void Form1::SetText(const QString &control, bool toolTip, const QString &text)
{
    if (QAction *action = Action(control)) {
        toolTip ? action->setToolTip(text) : action->setText(text);
        return;
    }
    if (QWidget *widget = Control(control)) {
        if (toolTip)
            widget->setToolTip(text);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(text);
    }
}

// Mirrors SetText, and gives an empty string where SetText would change nothing.
QString Form1::Text(const QString &control, bool toolTip) const
{
    if (QAction *action = Action(control))
        return toolTip ? action->toolTip() : action->text();
    if (QWidget *widget = Control(control)) {
        if (toolTip)
            return widget->toolTip();
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
    }
    return {};
}

// Runs each time the window becomes active and from ActivateVisibleWindows. It syncs the Test
// Script entries and the design's mock View Document entries with the file templates, then applies
// the design font and the language's tooltips to the strip.
void Form1::Form_Activate()
{
    const LanguageState &l = m_context.language;
    Design &design = m_context.design;
    MockMenus &menus = design.Form.Menus;
    bool menusChanged = false;
    for (int t = 0; t < FilePlateCount; ++t) {
        const QString &ext = design.Form8.PlateExt[size_t(t)];
        MenuItem &viewDoc = menus.ViewDocName[size_t(t)];
        // A template counts only when it has both an extension and a text.
        if (!ext.isEmpty() && !design.Settings.FilePlateText[size_t(t)].isEmpty()) {
            const QString caption = l.Text(6) + QLatin1Char(' ') + ext + QLatin1Char(' ') + l.Text(37);
            TestTemplate(t)->setText(caption);
            // A caption the design already has is kept; only an empty one gets the language text.
            if (viewDoc.Caption.isEmpty())
                viewDoc.Caption = caption;
            TestTemplate(t)->setVisible(true);
            m_scripTesting->setVisible(true);
            menus.ViewDoc.Visible = true;
            viewDoc.Visible = true;
            menusChanged = true;
        } else {
            // Entries of a template without text are hidden only while the test menu is shown. The
            // test menu itself is never hidden again here.
            if (m_scripTesting->isVisible())
                TestTemplate(t)->setVisible(false);
            if (menus.ViewDoc.Visible) {
                viewDoc.Visible = false;
                menusChanged = true;
            }
        }
    }
    // The mockup is redrawn only when some mock menu entry was shown or hidden.
    if (menusChanged && m_context.canvas)
        m_context.canvas->RefreshMockup();

    // The second character of the locale's form of 1.1: "1,1" gives "," and "1.1" gives ".".
    DecimalSeparator = QLocale().toString(1.1).mid(1, 1);

    // The progress captions and the font box use the design's font family; their point sizes are
    // left as they were.
    const QString fontName = design.Form8.Fonttext;
    for (QLabel *label : {m_label1, m_label2}) {
        QFont font = label->font();
        font.setFamily(fontName);
        label->setFont(font);
    }
    auto *fonts = Control(QStringLiteral("text3"));
    fonts->setToolTip(l.Text(12));
    QFont boxFont = fonts->font();
    boxFont.setFamily(fontName);
    fonts->setFont(boxFont);
    Control(QStringLiteral("FontSizing"))->setToolTip(l.Text(22));
    Control(QStringLiteral("Printon"))->setToolTip(l.Text(13));
    Control(QStringLiteral("LeftP"))->setToolTip(l.Text(2));
    Control(QStringLiteral("TopP"))->setToolTip(l.Text(2));
    Control(QStringLiteral("WidthP"))->setToolTip(l.Text(22));
    Control(QStringLiteral("HeightP"))->setToolTip(l.Text(22));
    Action(QStringLiteral("SelAll"))->setText(l.Text(291));
    Action(QStringLiteral("MtP"))->setText(l.Text(292));
}

// Turns on or off every command that could start another long job or end the program while one
// runs: project and file menu entries, the recent projects, and the save, open and compile tool
// images.
void Form1::SetLongWorkCommandsEnabled(bool enabled)
{
    for (const char *name : {"newproject", "Openit", "savefileit_0", "savefileit_1", "Compile95", "Tutorials", "exitr"})
        if (QAction *a = Action(QString::fromLatin1(name)))
            a->setEnabled(enabled);
    for (QAction *a : m_fileloader)
        a->setEnabled(enabled);
    for (const char *name : {"SaveButton", "OpenButton", "Image11"})
        if (QWidget *w = Control(QString::fromLatin1(name)))
            w->setEnabled(enabled);
}

// A non-empty caption starts the bar, or restarts it if it is already running; an empty caption
// ends it. The wait cursor is pushed only when the bar starts and popped only when a running bar
// ends, so repeated calls keep the cursor stack balanced.
void Form1::ProgressBar(const QString &caption)
{
    if (!caption.isEmpty()) {
        if (!m_progressRunning)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_progressRunning = true;
        // The bar takes the style row's place, so these controls must be out of sight;
        // RefreshProperties brings them back with the next selection.
        for (const char *name : {"text3", "FontSizing", "Check1", "Check2", "Check3", "Option1_0", "Option1_1",
                                 "Option1_2"})
            Control(QString::fromLatin1(name))->hide();
        m_label1->setText(caption);
        m_label1->adjustSize();
        m_label2->setText(caption);
        m_label2->adjustSize();
        m_shape1->resize(0, m_shape1->height());
        for (QWidget *w : {m_shape2, static_cast<QWidget *>(m_label1), m_shape1, static_cast<QWidget *>(m_label2)})
            w->show();
        // Raised so the filled bar, with its inverted caption, covers Label1.
        m_shape1->raise();
        // Every restart resets the step to 10 pixels and shows a first 10-pixel fill; callers may
        // change ProgressStep afterwards.
        ProgressStep = 10;
        ProgressAdvance();
        SetLongWorkCommandsEnabled(false);
    } else {
        for (QWidget *w : {m_shape1, m_shape2, static_cast<QWidget *>(m_label1), static_cast<QWidget *>(m_label2)})
            w->hide();
        if (m_progressRunning)
            QApplication::restoreOverrideCursor();
        m_progressRunning = false;
        SetLongWorkCommandsEnabled(true);
    }
    // Paint at once; input waits until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Widens the fill by ProgressStep pixels, with no upper limit.
void Form1::ProgressAdvance()
{
    m_shape1->resize(m_shape1->width() + ProgressStep, m_shape1->height());
}

// The window comes from the context by name; when there is none, nothing happens. With an owner,
// the window is reparented only when its parent differs, and it is given the tool flag on top of
// its current flags, because setParent replaces a widget's flags.
void Form1::ShowWindow(const QString &name, bool modal, QWidget *owner)
{
    QWidget *window = m_context.MadeWindow(name);
    if (!window)
        return;
    if (owner && window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags() | Qt::Tool);
    window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1::comlabs_Click()
{
    ShowWindow(QStringLiteral("Form20"), false, nullptr);
}

void Form1::ctable_Click()
{
    ShowWindow(QStringLiteral("Config"), false, nullptr);
}

void Form1::EditLines_Click()
{
    // Edit Lines is owned by the canvas; if there is no canvas the owner is null and the window
    // keeps its parent.
    ShowWindow(QStringLiteral("Form14"), false, m_context.canvas);
}

// m_ending is set before EndProgram, so a closeEvent that follows accepts without asking again.
// This path does not store the window's position.
void Form1::exitr_Click()
{
    if (!m_context.MayLeaveDesign())
        return;
    m_ending = true;
    if (m_context.EndProgram)
        m_context.EndProgram(0);
}

// Asks only once per exit. A refused leave keeps the window open.
void Form1::closeEvent(QCloseEvent *event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    if (!m_context.MayLeaveDesign()) {
        event->ignore();
        return;
    }
    // A minimised window's place is not stored, so the last normal position is kept.
    if (!isMinimized()) {
        platform::SaveSetting(ProgramTitle, SettingsSection, QStringLiteral("Form1Left"),
                              QString::number(Whole(platform::PixelsToTwips(x()))));
        platform::SaveSetting(ProgramTitle, SettingsSection, QStringLiteral("Form1Top"),
                              QString::number(Whole(platform::PixelsToTwips(y()))));
    }
    m_ending = true;
    event->accept();
    if (m_context.EndProgram)
        m_context.EndProgram(0);
}

// The base class handles the event first. Form_Activate runs only when the window gains
// activation, not when it loses it.
void Form1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// Minimising hides the canvas, the listed windows and the report windows. Restoring to the normal
// state shows again only the canvas and the colour palette. Other states change nothing.
void Form1::Form_Resize()
{
    if (isMinimized()) {
        if (m_context.canvas)
            m_context.canvas->hide();
        for (const char *name : {"Checkboxer", "Config", "Form10", "Form11", "Form13", "Form15", "Form3", "Form4",
                                 "Form5", "Form6", "Form7", "Form8", "Form9", "ColorForm"})
            if (QWidget *window = m_context.Window(QString::fromLatin1(name)))
                window->hide();
        if (HideReportWindows)
            HideReportWindows();
        return;
    }
    if (windowState() == Qt::WindowNoState) {
        // The other windows stay hidden until they are opened again.
        if (m_context.canvas)
            m_context.canvas->show();
        if (QWidget *palette = m_context.Window(QStringLiteral("ColorForm")))
            palette->show();
    }
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Only a move over the strip itself: a tool image's own moves pass
    // through to the strip too.
    if (watched == m_strip && event->type() == QEvent::MouseMove &&
        !m_strip->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
        if (QWidget *hover = Control(QStringLiteral("BuDown")))
            hover->hide();
    // The event is never consumed; the base class always gets it as well.
    return QMainWindow::eventFilter(watched, event);
}

void Form1::LanGU_Click(int index)
{
    SwitchLanguage(index);
}

// Switches to language entry index: ticks it, reads its file, and asks whether the design's own
// texts may be replaced. On No, only the designer's menus change; on Yes, the design's fonts,
// character set and texts follow the language, and the design is marked modified if any of them
// changed.
void Form1::SwitchLanguage(int index)
{
    if (!LanGU(index))
        return;
    // The entries are separately checkable with no action group, so the single tick is kept by
    // hand.
    for (QAction *entry : m_languages)
        entry->setChecked(false);
    LanGU(index)->setChecked(true);
    LanguageState &l = m_context.language;
    l.LanguageName = LanGU(index)->text();
    if (const auto code = LanguageCodeFor(l.LanguageName, true))
        l.LanguageCode = *code;

    const QString path = m_context.folders.Languages().FilePath(l.LanguageName);
    Design &design = m_context.design;
    // A copy of the language state taken before the new file is read; AgreeToResetDesignTexts
    // compares the design's captions against it.
    const LanguageState inForce = l;
    // The window's current font family is the fallback for a language that names no font.
    QString fontName = ReadLanguageOnSwitch(l, path, font().family());
    if (!AgreeToResetDesignTexts(&inForce)) {
        // The designer speaks the language; the design keeps its
        // captions, texts and fonts.
        ApplyInterfaceTextsOnly();
        return;
    }
    Form2 *canvas = m_context.canvas;
    // The page tabs first: a font the system lacks is refused there, once,
    // and the tabs' own font becomes the default font instead.
    if (canvas)
        fontName = canvas->GiveTabsFont(fontName);
    // Compared before Fonttext and UiCharset are overwritten; otherwise a real change would never
    // be seen.
    bool changed = design.Form8.Fonttext != fontName || design.Settings.UiCharset != l.UiCharset;
    design.Form8.Fonttext = fontName;
    // The templates new objects copy, and the fixed labels, take the
    // language's font and character set.
    auto setFont = [&](FontSetting &f) {
        // Each template is set even when changed is already true; the || only skips the
        // comparison.
        changed = changed || f.Name != fontName || f.CharSet != l.UiCharset;
        f.Name = fontName;
        f.CharSet = l.UiCharset;
    };
    setFont(design.nameing[0].Font);
    setFont(design.notes[0].Font);
    setFont(design.notes[1].Font);
    setFont(design.cbedit[0].Font);
    setFont(design.Command1[0].Font);
    for (int i = 0; i <= 5; ++i)
        setFont(design.Title[i].Font);
    if (canvas) {
        QFont editor = canvas->Text1()->font();
        editor.setFamily(fontName);
        canvas->Text1()->setFont(editor);
        canvas->RefreshDesign();
    }
    // Stored only after the comparison in setFont has used the old value.
    design.Settings.UiCharset = l.UiCharset;
    bool textsChanged = false;
    ApplyTexts(&textsChanged);
    // Nothing is marked modified when the new language gives the same fonts and texts.
    if (changed || textsChanged)
        m_context.state.DesignModified = true;
}

// Bundles the setters the language code writes through: this window's controls by name, the canvas
// frame's title (skipped while there is no canvas), and the shared dialogs.
TextTargets Form1::Targets()
{
    TextTargets targets;
    targets.Form1 = [this](const QString &control, bool toolTip, const QString &text) {
        SetText(control, toolTip, text);
    };
    targets.CanvasFrame1 = [this](const QString &text) {
        if (m_context.canvas)
            m_context.canvas->Frame1()->setTitle(text);
    };
    targets.Dialogs = &m_context.dialogs;
    return targets;
}

// Returns false, with no redraw and no reactivation, when the language texts could not be applied.
// Otherwise it redraws the mockup and reactivates the visible windows so they show the new texts.
bool Form1::ApplyTexts(bool *designChanged)
{
    if (!ApplyLanguageTexts(m_context.language, m_context.design, Targets(), designChanged))
        return false;
    if (m_context.canvas)
        m_context.canvas->RefreshMockup();
    ActivateVisibleWindows();
    return true;
}

// Does nothing when the language has no text at index 80.
void Form1::ApplyInterfaceTextsOnly()
{
    if (m_context.language.Text(80).isEmpty())
        return;
    ApplyInterfaceTexts(m_context.language, Targets());
    ActivateVisibleWindows();
}

// With no caption to replace, the answer is yes without asking. Otherwise a Yes/No box lists each
// "own" to "language" pair, and No is the default button, so only an explicit Yes returns true.
bool Form1::AgreeToResetDesignTexts(const LanguageState *inForce)
{
    const std::vector<ReplacedCaption> replaced = CaptionsReplaced(m_context.language, m_context.design, inForce);
    if (replaced.empty())
        return true;
    QStringList lines;
    lines.reserve(qsizetype(replaced.size()));
    for (const ReplacedCaption &r : replaced)
        lines << QStringLiteral("\"%1\" becomes \"%2\"").arg(r.Own, r.Language);
    const QString question = ChangedTextsQuestion(
        QStringLiteral("The design has menu captions of its own that the language's texts replace:"), lines,
        QStringLiteral("Replace them, and set the design's menus and messages from the language? (No leaves the "
                       "design as it is; the designer's own menus take the language either way.)"));
    return platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) ==
           platform::vbYes;
}

// Runs the same choice as SwitchLanguage, but without touching fonts or the character set.
void Form1::ResetDesignTexts(const LanguageState *inForce)
{
    if (!AgreeToResetDesignTexts(inForce)) {
        ApplyInterfaceTextsOnly();
        return;
    }
    bool changed = false;
    ApplyTexts(&changed);
    if (changed)
        m_context.state.DesignModified = true;
}

// Raises and activates the visible windows in this fixed order, so the last visible one in the
// list ends up on top. Form8 is visited both first and again near the end.
void Form1::ActivateVisibleWindows()
{
    static const char *order[] = {"Form8", "Checkboxer", "Config", "Form10", "Form11", "Form13", "Form15", "Form1",
                                  "form2", "Form3",      "Form4",  "Form5",  "Form6",  "Form7",  "Form8",  "Form9"};
    for (const char *name : order) {
        const QString n = QString::fromLatin1(name);
        // "Form1" means this window and "form2" the canvas; all other names come from the context.
        // For this window Form_Activate is called directly as well.
        QWidget *window = n == QLatin1String("Form1")   ? this
                          : n == QLatin1String("form2") ? static_cast<QWidget *>(m_context.canvas)
                                                        : m_context.Window(n);
        if (!window || !window->isVisible())
            continue;
        window->raise();
        window->activateWindow();
        if (window == this)
            Form_Activate();
    }
}

// Opens the language's help file. When it is missing, the message names the file to look for, and
// adds the user's own Languages folder only when a data folder is known.
void Form1::q2_Click()
{
    const QString help = m_context.folders.Languages().HelpFile(m_context.language.LanguageName);
    if (help.isEmpty() || !QFileInfo::exists(help)) {
        // Where a user can put one, in words: the designer's own folder is
        // named only by what it holds; the user's folder as the user's.
        const QString language = m_context.language.LanguageName.isEmpty() ? QStringLiteral("English")
                                                                           : m_context.language.LanguageName;
        QString own = QDir(m_context.folders.Data).filePath(QStringLiteral("Languages"));
        const QString home = QDir::homePath();
        // A folder under the home directory is shown with ~, so /home/u/data/Languages appears as
        // ~/data/Languages.
        if (own.startsWith(home + QLatin1Char('/')))
            own = QLatin1Char('~') + own.mid(home.size());
        const QString names = language == QLatin1String("English")
                                  ? QStringLiteral("English.chm")
                                  : QStringLiteral("%1.chm (or English.chm)").arg(language);
        QString text = QStringLiteral("No help is installed for %1.\n\nA help file named %2 is shown from the "
                                      "Languages folder that comes with the designer")
                           .arg(language, names);
        if (!m_context.folders.Data.isEmpty())
            text += QStringLiteral(" or from your own Languages folder:\n%1").arg(own); // the folder on a line of its own
        platform::MsgBox(text + QLatin1Char('.'), platform::vbInformation);
        return;
    }
    // Opened with the system's handler for the file.
    platform::ShellOpen(help);
}

void Form1::ShowPosition(const QString &left, const QString &top, const QString &width, const QString &height)
{
    const QString texts[] = {left, top, width, height};
    const char *names[] = {"LeftP", "TopP", "WidthP", "HeightP"};
    for (int i = 0; i < 4; ++i)
        static_cast<QLineEdit *>(Control(QString::fromLatin1(names[i])))->setText(texts[i]);
}

// box 0 to 3 means left, top, width, height; any other value is ignored.
void Form1::ShowPositionBox(int box, const QString &text)
{
    const char *names[] = {"LeftP", "TopP", "WidthP", "HeightP"};
    if (box >= 0 && box < 4)
        static_cast<QLineEdit *>(Control(QString::fromLatin1(names[box])))->setText(text);
}

void Form1::SetSizeBoxesEnabled(bool enabled)
{
    Control(QStringLiteral("WidthP"))->setEnabled(enabled);
    Control(QStringLiteral("HeightP"))->setEnabled(enabled);
}

void Form1::HideToolShade()
{
    Control(QStringLiteral("BuShade"))->hide();
}

void Form1::HideDeleteImage()
{
    Control(QStringLiteral("Command2"))->hide();
}

// Three or more rows gives the full height, which shows the property row; fewer gives the short
// height.
void Form1::SetMainWindowRows(int rows)
{
    SetHeightTwips(rows >= 3 ? m_context.MainWindowFullHeight : m_context.MainWindowShortHeight);
}

// The caption takes the given colour and the label is refitted, because its placement has no fixed
// width.
void Form1::ShowSelectedItem(const QString &caption, Colour colour)
{
    auto *item = static_cast<QLabel *>(Control(QStringLiteral("Selitem")));
    QPalette palette = item->palette();
    palette.setColor(QPalette::WindowText, platform::ColorFromNumber(colour));
    item->setPalette(palette);
    item->setText(caption);
    item->adjustSize();
}

void Form1::ShowSelectedIcon(ToolImage image)
{
    // Image1 is also the image for any kind not handled by the switch.
    const char *tool = "Image1";
    switch (image) {
    case ToolImage::Label: tool = "Image1"; break;
    case ToolImage::Field: tool = "Image2"; break;
    case ToolImage::Memo: tool = "Image3"; break;
    case ToolImage::PictureField: tool = "Image5"; break;
    case ToolImage::Line: tool = "Image6"; break;
    case ToolImage::EmailField: tool = "Image7"; break;
    case ToolImage::Square: tool = "Image9"; break;
    case ToolImage::Button: tool = "Image14"; break;
    case ToolImage::Script: tool = "FrameBt"; break;
    case ToolImage::Combo: tool = "Image4"; break;
    case ToolImage::Check: tool = "Image8"; break;
    }
    const auto *source = static_cast<QLabel *>(Control(QString::fromLatin1(tool)));
    static_cast<QLabel *>(Control(QStringLiteral("SelIcon")))->setPixmap(source->pixmap());
}

void Form1::ShowDeleteImage()
{
    Control(QStringLiteral("Command2"))->show();
}

// Returns the part of available that lies below this window at its full height, frame included, so
// other windows can be placed under it. The area is unchanged when the window does not overlap it
// or would leave no room below.
QRect Form1::AreaBelow(const QRect &available) const
{
    QRect area = available;
    // The strip at its full height, with the row a selected box shows.
    const int full = std::max(height(), Whole(platform::TwipsToPixels(m_context.MainWindowFullHeight)) -
                                            m_outsideAtComputing);
    const QMargins frame = platform::FrameMargins(*this);
    const QPoint corner = isVisible() ? frameGeometry().topLeft() : available.topLeft();
    // Example: a window framed from y = 0 with a full outer height of 200 leaves an area starting
    // at y = 200.
    const QRect strip(corner, QSize(width(), full).grownBy(frame));
    if (strip.intersects(area) && strip.bottom() + 1 < area.bottom())
        area.setTop(strip.bottom() + 1);
    return area;
}

// Refreshes the strip first, then tells the listener, if one is set.
void Form1::ShowProperties(const ObjectProperties &p)
{
    RefreshProperties(p);
    if (PropertiesShown)
        PropertiesShown(p);
}

// Every part of the properties is optional or guarded: absent values leave their controls as they
// are, so a partial update never clears the others.
void Form1::RefreshProperties(const ObjectProperties &p)
{
    auto check = [this](const char *name) { return static_cast<QCheckBox *>(Control(QString::fromLatin1(name))); };
    if (p.AllPages)
        check("Check4")->setChecked(*p.AllPages);
    if (p.Print)
        check("Printon")->setChecked(*p.Print != 0);
    SetSizeBoxesEnabled(p.SizeBoxesEnabled);

    const char *alignment[] = {"Option1_0", "Option1_1", "Option1_2"};
    if (p.StyleRowShown) {
        // A selection also brings back the style row the progress strip hid.
        const bool shown = *p.StyleRowShown;
        for (const char *name : {"text3", "FontSizing", "Check1", "Check2"})
            Control(QString::fromLatin1(name))->setVisible(shown);
        // Underline shows only when the style row shows and the object allows it; the alignment
        // buttons show only when an alignment was given.
        check("Check3")->setVisible(shown && p.UnderlineShown);
        for (const char *name : alignment)
            Control(QString::fromLatin1(name))->setVisible(shown && p.Alignment.has_value());
        if (shown) {
            static_cast<QComboBox *>(Control(QStringLiteral("text3")))->setCurrentText(p.FontName);
            static_cast<QComboBox *>(Control(QStringLiteral("FontSizing")))->setCurrentText(p.FontSize);
            check("Check1")->setChecked(p.Bold);
            check("Check2")->setChecked(p.Italic);
        }
    }
    if (p.Underline)
        check("Check3")->setChecked(*p.Underline);
    // An alignment outside 0 to 2 leaves the buttons as they are.
    if (p.Alignment && *p.Alignment >= 0 && *p.Alignment < 3)
        static_cast<QRadioButton *>(Control(QString::fromLatin1(alignment[*p.Alignment])))->setChecked(true);

    if (p.Names) {
        const ObjectProperties::NameRow &n = *p.Names;
        static_cast<QLineEdit *>(Control(QStringLiteral("FDLabel")))->setText(n.Tag);
        static_cast<QLineEdit *>(Control(QStringLiteral("Text4")))->setText(n.TabOrder);
        static_cast<QLineEdit *>(Control(QStringLiteral("FieldGTH")))->setText(n.Length);
        check("LockEnabled")->setChecked(n.Lock != 0);
        check("NOsearch")->setChecked(n.NoSearch != 0);
        if (n.Chart)
            check("NoChart")->setChecked(*n.Chart != 0);
        // The bar shows the selected object's frame style: showing it
        // changes nothing of the object, so that selecting an object never
        // resizes it.
        auto *border = static_cast<QScrollBar *>(Control(QStringLiteral("BF")));
        const QSignalBlocker quiet(border);
        border->setValue(n.Border);
    }
}

void Form1::ShowPixels(int left, int top, int width, int height)
{
    ShowPosition(QString::number(left), QString::number(top), QString::number(width), QString::number(height));
}

// Returns the strip to its empty state: short height, no item, icon or delete image, blank
// position boxes, size boxes enabled, style row hidden, flags unticked and edit boxes cleared.
void Form1::ShowNoSelection()
{
    SetMainWindowRows(2);
    ShowSelectedItem(QString(), Black);
    static_cast<QLabel *>(Control(QStringLiteral("SelIcon")))->clear();
    HideDeleteImage();
    ShowPosition(QString(), QString(), QString(), QString());
    SetSizeBoxesEnabled(true);
    for (const char *name : {"text3", "FontSizing", "Check1", "Check2", "Check3", "Option1_0", "Option1_1", "Option1_2"})
        Control(QString::fromLatin1(name))->hide();
    for (const char *name : {"Check4", "Printon", "LockEnabled", "NOsearch", "NoChart"})
        static_cast<QCheckBox *>(Control(QString::fromLatin1(name)))->setChecked(false);
    for (const char *name : {"FDLabel", "FieldGTH", "Text4"})
        static_cast<QLineEdit *>(Control(QString::fromLatin1(name)))->clear();
}

// Opens the Edit menu at a global screen point and blocks until it closes.
void Form1::PopUpEditMenu(const QPoint &global)
{
    m_editMenu->exec(global);
}

} // namespace designer::shell

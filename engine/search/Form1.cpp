/*
 * Runs the Find dialog over a SearchSession. The constructor places its controls in twips
 * converted by Px and fills the editable combo box with two kinds of entry: templates for the
 * record page's focused object, and the kept queries read from settings. It then checks the
 * direction button the session's state names. Each edit of the text updates the session's
 * SearchText, and Find adds the text to the list before handing it to the session's Find. Kept
 * queries live in one brace-delimited string, which is saved with the dialog's width when it
 * closes. After ShowAgain, an application-wide event filter sends keys meant for other windows
 * into the dialog until activation, hiding or a click elsewhere ends the hold.
 */
#include "engine/search/Form1.h"

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Entry.h"
#include "engine/recordpage/PageControls.h"
#include "engine/search/SearchSession.h"
#include "engine/search/SearchState.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace search {

using platform::Px;

namespace {

// In twips, this is both the fallback for a stored width that can't be used and the dialog's
// minimum width.
constexpr int DefaultWidth = 5820;
// In twips; the dialog can only be resized in width.
constexpr int FixedHeight = 1650;

// Draws the keep mark: a filled green circle when the query is kept, an empty grey ring when it
// isn't.
QPixmap KeepMark(bool kept)
{
    QPixmap p(12, 11);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kept ? QColor(0, 128, 0) : QColor(128, 128, 128), 1.5));
    painter.setBrush(kept ? QColor(0, 170, 0) : Qt::NoBrush);
    painter.drawEllipse(QRectF(1.5, 1.5, 8, 8));
    return p;
}

// A number field's value in the "." form the query language reads.
QString QueryNumber(const QString &shown)
{
    // A text that doesn't read as a number goes into the query unchanged. A number is rewritten in
    // general form, with the locale's decimal separator swapped for a point when the two differ.
    const std::optional<double> n = platform::ReadNumber(shown);
    if (!n)
        return shown;
    QString text = platform::GeneralNumber(*n);
    const QChar sep = platform::DecimalSeparator();
    if (sep != QLatin1Char('.'))
        text.replace(sep, QLatin1Char('.'));
    return text;
}

} // namespace

int FindWidthTwips(const QString &stored)
{
    // A value that doesn't parse, is negative or is above 1e6 gives DefaultWidth. A fractional
    // value is cut down, so "6000.7" gives 6000.
    const std::optional<double> n = platform::ParsePointNumber(stored.trimmed());
    if (!n || *n < 0 || *n > 1e6)
        return DefaultWidth;
    return int(*n);
}

QStringList KeptQueryList(const QString &stored)
{
    // Dropping every opening brace and splitting on the closing ones gives one piece per query
    // plus a trailing piece: "{a}{b}" becomes "a}b}", which splits into "a", "b", "". An empty
    // stored value gives one empty piece, which removeLast takes away.
    QString copy = stored;
    copy.remove(QLatin1Char('{'));
    QStringList pieces = copy.split(QLatin1Char('}'));
    pieces.removeLast(); // the text after the last closing brace
    return pieces;
}

QStringList QueryTemplates(int focusKind, const QString &name, int fieldType, const QString &shown)
{
    // A shown text with an apostrophe can't be quoted, so it gets no quoted SELECT template.
    const bool quotable = !shown.contains(QLatin1Char('\''));
    switch (focusKind) {
    case 1: {
        // Field types 1 to 5 count as numbers, and their value goes unquoted. A numeric field
        // Price showing 12 gives "SELECT Price WHERE Price=12", "SUM Price" and "COUNT Price=12".
        const bool number = fieldType >= 1 && fieldType <= 5;
        const QString value = number ? QueryNumber(shown) : shown;
        QStringList out;
        if (number)
            out << QStringLiteral("SELECT ") + name + QStringLiteral(" WHERE ") + name + u'=' + value;
        else if (quotable)
            out << QStringLiteral("SELECT ") + name + QStringLiteral(" WHERE ") + name + QStringLiteral("='") + value + u'\'';
        out << QStringLiteral("SUM ") + name << QStringLiteral("COUNT ") + name + u'=' + value;
        return out;
    }
    // A combo always gets COUNT with its raw text and SUM, and a quoted SELECT only when its text
    // has no apostrophe.
    case 2: {
        QStringList out;
        if (quotable)
            out << QStringLiteral("SELECT ") + name + QStringLiteral(" WHERE ") + name + QStringLiteral("='") + shown + u'\'';
        out << QStringLiteral("COUNT ") + name + u'=' + shown << QStringLiteral("SUM ") + name;
        return out;
    }
    // A check box's shown text is unused: it counts the records where it is 1.
    case 3:
        return {QStringLiteral("COUNT ") + name + QStringLiteral("=1"), QStringLiteral("SUM ") + name};
    default:
        return {};
    }
}

Form1::Form1(SearchSession &session, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session)
{
    // Closing with the window button destroys the dialog, while Cancel and Esc only hide it.
    setAttribute(Qt::WA_DeleteOnClose);
    engine::Form2 &form = session.form();
    const engine::FormState &F = form.state();
    const recordstore::AppTables &T = form.tables();
    QFont font(F.UiFontName);

    Label1 = new QLabel(F.AppCaptions[0], this);
    QFont bold = font;
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->move(Px(140), Px(230));
    Label1->adjustSize();

    Text1 = new QComboBox(this);
    Text1->setEditable(true);
    Text1->setInsertPolicy(QComboBox::NoInsert);
    Text1->setFont(font);
    Text1->setGeometry(Px(1150), Px(180), Px(3435), Px(290));
    // The box holds what is typed: the list is a history to pick from,
    // never completed into the text.
    Text1->setCompleter(nullptr);
    // Keys reach the combo box, which hands them to its line edit.
    Text1->installEventFilter(this);
    Text1->lineEdit()->installEventFilter(this);
    // Every edit, typed or picked from the list, updates the keep mark and the session's search
    // text.
    connect(Text1, &QComboBox::editTextChanged, this, [this] { Text1_Change(); });

    SQLpic = {KeepMark(true), KeepMark(false)};
    CommLines = new QLabel(this);
    CommLines->setGeometry(Px(4320), Px(585), Px(180), Px(165));
    CommLines->setToolTip(QStringLiteral("Keep search string..."));
    CommLines->installEventFilter(this);

    // The group keeps the two arrows exclusive. Ids 0 (up) and 1 (down) are what Fw_Click stores
    // as SearchDirection.
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        QToolButton *b = new QToolButton(this);
        b->setCheckable(true);
        b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setGeometry(Px(1170 + 315 * i), Px(630), Px(300), Px(300));
        group->addButton(b, i);
        connect(b, &QToolButton::clicked, this, [this, i] { Fw_Click(i); });
        Fw[size_t(i)] = b;
    }

    Check1 = new QCheckBox(F.AppCaptions[3], this);
    Check1->setFont(font);
    Check1->setGeometry(Px(1845), Px(650), Px(2670), Px(270));

    Command2 = new QPushButton(F.AppCaptions[2], this);
    Command2->setFont(bold);
    Command2->setGeometry(Px(4635), Px(180), Px(885), Px(375));
    // Return in the text is caught by the event filter, which runs Find directly.
    Command2->setAutoDefault(false);
    Command2->setDefault(true);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Command3 = new QPushButton(F.AppCaptions[1], this);
    Command3->setFont(font);
    Command3->setGeometry(Px(4635), Px(600), Px(885), Px(375));
    Command3->setAutoDefault(false);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    setWindowTitle(F.AppCaptions[43]);

    // Loading: the mark, the width, the kept queries, the templates of the
    // focused object, the direction.
    CommLines->setPixmap(SQLpic[1]);
    setFixedHeight(Px(FixedHeight));
    setMinimumWidth(Px(DefaultWidth));
    // FindWidth is stored in twips, the unit closeEvent writes.
    resize(Px(FindWidthTwips(platform::GetSetting(T.AppTitle, QStringLiteral("Settings"), QStringLiteral("FindWidth"),
                                                  QString::number(DefaultWidth))
                                 .toString())),
           Px(FixedHeight));
    KeptQueries = platform::GetSetting(T.AppTitle, QStringLiteral("Settings"), QStringLiteral("SQLcommands"), QString())
                      .toString();
    // Templates go in first, then the kept queries. AddListEntry sorts each one into place, so the
    // list ends up alphabetical either way.
    AddTemplates();
    for (const QString &q : KeptQueryList(KeptQueries))
        AddListEntry(q);
    // Filling the list can leave an item as the current one, so the dialog is set to open with an
    // empty text.
    Text1->setCurrentIndex(-1);
    Text1->setEditText(QString());
    // Any direction other than 1 checks the up arrow.
    Fw[m_session.state().SearchDirection == 1 ? 1 : 0]->setChecked(true);
    Layout();
}

// Reads the name, shown text and field type of the object focused on the record page, then adds
// the templates for it. A text box's type is 0 (not numeric) when its index lies beyond FieldType.
// A missing control, an unknown focus kind or an empty name adds nothing.
void Form1::AddTemplates()
{
    engine::Form2 &form = m_session.form();
    const engine::FormState &F = form.state();
    const recordstore::AppTables &T = form.tables();
    QString name, shown;
    int type = 0;
    switch (F.FocusKind) {
    case 1:
        if (const engine::TextBoxControl *box = form.Nameing.at(F.FocusIndex)) {
            name = box->Tag;
            shown = box->text();
            if (size_t(F.FocusIndex) < T.FieldType.size())
                type = T.FieldType[size_t(F.FocusIndex)];
        }
        break;
    case 2:
        if (const controls::ComboBorder *combo = form.Cb.at(F.FocusIndex)) {
            name = engine::ObjectTag(combo);
            shown = combo->Text();
        }
        break;
    case 3:
        if (const controls::OptionBox *check = form.CheckBox.at(F.FocusIndex))
            name = check->Tag();
        break;
    default:
        return;
    }
    if (name.isEmpty())
        return;
    for (const QString &t : QueryTemplates(F.FocusKind, name, type, shown))
        AddListEntry(t);
}

int Form1::ListIndexOf(const QString &text) const
{
    // The match is exact and case-sensitive, while the list's order ignores case; -1 means the
    // text is absent.
    for (int i = 0; i < Text1->count(); ++i)
        if (Text1->itemText(i) == text)
            return i;
    return -1;
}

void Form1::AddListEntry(const QString &text)
{
    // The scan stops at the first item that sorts after the text, ignoring case, so a new entry
    // goes after its equals. Items "a" and "c" with "B" put it at 1.
    int at = 0;
    while (at < Text1->count() && Text1->itemText(at).compare(text, Qt::CaseInsensitive) <= 0)
        ++at;
    // Inserting may change the edit text (into an empty box it shows the new item), so the typed
    // text is put back.
    const QString current = Text1->currentText();
    Text1->insertItem(at, text);
    if (Text1->currentText() != current)
        Text1->setEditText(current);
}

void Form1::Layout()
{
    // The text box takes the width left after Find's width, its own left edge and a 20-pixel
    // margin, and is never under 20 pixels. A 400-pixel dialog with the box at 77 and Find 59 wide
    // gives 244. Both buttons sit 10 pixels to its right, and the mark is aligned with its right
    // edge.
    const int textLeft = Text1->x();
    const int textWidth = std::max(20, width() - (Command2->width() + textLeft + 20));
    Text1->resize(textWidth, Text1->height());
    Command2->move(textLeft + textWidth + 10, Command2->y());
    Command3->move(textLeft + textWidth + 10, Command3->y());
    CommLines->move(textLeft + textWidth - CommLines->width(), CommLines->y());
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void Form1::Text1_Change()
{
    const QString text = Text1->currentText();
    // The text is kept when its braced form occurs in KeptQueries, compared case-sensitively.
    CommLines->setPixmap(SQLpic[KeptQueries.contains(u'{' + text + u'}') ? 0 : 1]);
    m_session.state().SearchText = text;
}

void Form1::CommLines_Click()
{
    const QString text = Text1->currentText();
    // A text with a brace would not come back from the stored form.
    if (text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}')))
        return;
    const QString kept = u'{' + text + u'}';
    if (KeptQueries.contains(kept)) {
        // Removes every occurrence of the braced text from the stored string.
        KeptQueries.remove(kept);
        const int i = ListIndexOf(text);
        if (i >= 0) {
            Text1->removeItem(i);
            // Removing the current item can clear the box, so the text is set again.
            Text1->setEditText(text);
        }
        CommLines->setPixmap(SQLpic[1]);
        CommLines->setToolTip(QStringLiteral("Keep..."));
    } else {
        KeptQueries += kept;
        CommLines->setPixmap(SQLpic[0]);
        CommLines->setToolTip(QStringLiteral("Remove..."));
        AddListEntry(text);
    }
}

void Form1::Fw_Click(int index)
{
    m_session.state().SearchDirection = index;
}

void Form1::Command3_Click()
{
    // Cancel empties the text, both in the box and in the session, and only hides the dialog.
    Text1->setEditText(QString());
    m_session.state().SearchText.clear();
    hide();
}

void Form1::Command2_Click()
{
    const QString text = Text1->currentText();
    // An empty text does nothing. A new text joins the list first, so it is offered again next
    // time.
    if (text.isEmpty())
        return;
    if (ListIndexOf(text) < 0)
        AddListEntry(text);
    m_session.state().SearchText = text;
    m_session.Find(text);
}

void Form1::Form_Activate()
{
    engine::Form2 &form = m_session.form();
    const engine::FormState &F = form.state();
    const recordstore::AppTables &T = form.tables();
    // When a field is focused and its type differs from that of the last search, the old text is
    // cleared, so a query typed for one kind of field doesn't carry over. This runs on both show
    // and activation.
    if (F.FocusKind == 1 && F.FocusIndex >= 1 && size_t(F.FocusIndex) < T.FieldType.size() &&
        form.Nameing.at(F.FocusIndex)) {
        const int type = T.FieldType[size_t(F.FocusIndex)];
        if (type != m_session.state().LastFindType) {
            Text1->setEditText(QString());
            m_session.state().SearchText.clear();
            m_session.state().LastFindType = type;
        }
    }
    // The record page's pending entry is saved before the user searches.
    engine::entry::SaveIfChanged(form);
    Text1->setFocus();
}

bool Form1::event(QEvent *event)
{
    // Once the dialog is active, or is hidden, it no longer needs to take other windows' keys.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Hide)
        EndKeyHold();
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void Form1::ShowAgain()
{
    // The flag keeps the application-wide filter from being installed twice.
    if (!m_holdingKeys) {
        qApp->installEventFilter(this);
        m_holdingKeys = true;
    }
    show();
    raise();
    activateWindow();
}

void Form1::EndKeyHold()
{
    if (!m_holdingKeys)
        return;
    qApp->removeEventFilter(this);
    m_holdingKeys = false;
}

// While the dialog waits for the focus, a key meant for another of the
// program's windows is handed to the dialog's text; a click into another
// window ends the wait, as the user then chose where to type. A message
// box shown meanwhile keeps its keys.
bool Form1::HoldKey(QObject *watched, QEvent *event)
{
    // Only widget events in other windows are taken. A modal widget other than this dialog gets
    // its own keys.
    if (!watched->isWidgetType())
        return false;
    const QWidget *widget = static_cast<QWidget *>(watched);
    if (widget->window() == this)
        return false;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        EndKeyHold();
        return false;
    case QEvent::ShortcutOverride:
        event->accept(); // no shortcut of the window behind: the key comes as a key press
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A clone goes to the dialog's focus widget, or to the text when none has focus, and the
        // original is swallowed. sendEvent delivers at once, so the clone can be freed on return.
        const std::unique_ptr<QEvent> key(event->clone());
        QCoreApplication::sendEvent(focusWidget() ? focusWidget() : Text1, key.get());
        return true;
    }
    default: return false;
    }
}

void Form1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Held keys come first, then a click on the mark, then Return or Enter, which runs Find.
    if (m_holdingKeys && HoldKey(watched, event))
        return true;
    if (watched == CommLines && event->type() == QEvent::MouseButtonPress) {
        CommLines_Click();
        return true;
    }
    if ((watched == Text1 || watched == Text1->lineEdit()) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Command2_Click();
            return true;
        }
        // A typed tilde is dropped and never reaches the text.
        if (key->text() == QStringLiteral("~"))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    const recordstore::AppTables &T = m_session.form().tables();
    // The width is saved in twips, rounded, for FindWidthTwips to read back.
    platform::SaveSetting(T.AppTitle, QStringLiteral("Settings"), QStringLiteral("FindWidth"),
                          QString::number(qRound(width() * platform::TwipsPerPixel())));
    platform::SaveSetting(T.AppTitle, QStringLiteral("Settings"), QStringLiteral("SQLcommands"), KeptQueries);
    QDialog::closeEvent(event);
}

} // namespace search

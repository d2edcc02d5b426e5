/*
 * Holds the configuration window's rules apart from its widgets: how typed values are cleaned
 * before they are kept, how the titles and items of the design's mock-up menus follow the
 * settings, and how the character set list is built. Character sets come from one table of names
 * and numbers. WritingSystemOf links each number to a Qt writing system, so a font family's
 * supported sets can be looked up through QFontDatabase. The password box keeps a hash and shows a
 * mask in its place.
 */
#include "designer/dialogs/ConfigRules.h"

#include "platform/Password.h"

#include <QFontDatabase>

#include <algorithm>

namespace designer::dialogs {

namespace {

constexpr std::array<CharsetName, 14> Charsets = {{
    {"Aribic", 178},
    {"Hebrew", 177},
    {"Big-5 Chinese", 136},
    {"Simplified Chinese", 134},
    {"Turkish", 162},
    {"Cyrillic", 204},
    {"Japanese", 128},
    {"Greek", 161},
    {"Western", 0},
    {"Baltic", 186},
    {"Central European", 238},
    {"Vietnamese", 163},
    {"Korea", 129},
    {"Thai", 222},
}};

// The writing system a character set needs.
QFontDatabase::WritingSystem WritingSystemOf(int number)
{
    switch (number) {
    case 178: return QFontDatabase::Arabic;
    case 177: return QFontDatabase::Hebrew;
    case 136: return QFontDatabase::TraditionalChinese;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 204: return QFontDatabase::Cyrillic;
    case 128: return QFontDatabase::Japanese;
    case 161: return QFontDatabase::Greek;
    case 163: return QFontDatabase::Vietnamese;
    case 129: return QFontDatabase::Korean;
    case 222: return QFontDatabase::Thai;
    // Four sets share Latin, so a Latin font lists all four.
    default: return QFontDatabase::Latin; // Western, Baltic, Central European, Turkish
    }
}

} // namespace

const QString PasswordMask = QStringLiteral("********");

QString WindowTitleFor(const QString &typed) { return typed.isEmpty() ? QStringLiteral(" ") : typed; }

KeyVerdict ExtensionKey(int keyAscii)
{
    // 8 is Backspace; 65 to 122 runs from 'A' to 'z'.
    if (keyAscii == 8 || (keyAscii >= 65 && keyAscii <= 122))
        return KeyVerdict::Take;
    return keyAscii == '/' ? KeyVerdict::BeepTwice : KeyVerdict::Beep;
}

QString SeparatorFor(const QString &typed)
{
    // Only the exact text Tab becomes the tab character; an empty box gives an empty separator.
    if (typed == QLatin1String("Tab"))
        return QStringLiteral("\t");
    return typed.left(1);
}

QString PlateExtensionFor(const QString &typed)
{
    QString ext;
    // Keeps ASCII letters and digits only: "Tx t!" gives "Txt", and PlateExtensionOnLeaving makes
    // it "txt".
    for (QChar c : typed)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            ext += c;
    return ext;
}

QString PlateExtensionOnLeaving(const QString &typed) { return PlateExtensionFor(typed).toLower(); }

void SetMenuTitle(Design &design, int i, const QString &text)
{
    if (i < 0 || i > 4)
        return;
    design.Form8.mtitle[std::size_t(i)] = text;
    MockMenus &m = design.Form.Menus;
    MenuItem *menus[] = {&m.Fmenu, &m.ops, &m.Finding, &m.helpit};
    if (i < 4)
        menus[i]->Caption = text;
}

void SetOptionalProgram(Design &design, int i, const QString &command)
{
    if (i < 0 || i >= OptionalProgramCount)
        return;
    design.Settings.OptionalPrograms[std::size_t(i)] = command;
    design.Form.Menus.Opt[std::size_t(i)].Visible = !command.isEmpty();
}

void SetHelpItems(Design &design, const QString &aboutCaption)
{
    MockMenus &m = design.Form.Menus;
    m.Cal.Visible = design.Form8.Check2[0] != 0;
    const bool about = design.Form8.Check2[1] != 0;
    m.Aboutit.Visible = about;
    m.Aboutit.Caption = about ? QStringLiteral("&") + aboutCaption : QString();
}

void SetHelpFile(Design &design, bool on)
{
    design.Form8.Check1 = on ? 1 : 0;
    design.Form.Menus.infoo.Visible = on;
    design.Form.Menus.infoo.Caption = on ? QStringLiteral("Help") : QString();
}

void SetSizable(ConfigWindow &config, bool on)
{
    config.Check8 = on ? 1 : 0;
    // Check14 is the no-maximise box: a sizable window leaves it off, a fixed one turns it on.
    config.Check14 = on ? 0 : 1;
}

// A fixed border keeps the box on even when it is unchecked: with Check8 at 0 and on false,
// Check14 stays 1.
void SetNoMaximise(ConfigWindow &config, bool on) { config.Check14 = (on || config.Check8 == 0) ? 1 : 0; }

void ShowPlateItem(Design &design, int i, const QString &documentText)
{
    if (i < 0 || i >= FilePlateCount)
        return;
    const QString &ext = design.Form8.PlateExt[std::size_t(i)];
    if (ext.isEmpty())
        return;
    MockMenus &m = design.Form.Menus;
    m.ViewDoc.Visible = true;
    // The document menu takes the caption of Mlist.
    m.ViewDoc.Caption = m.Mlist.Caption;
    MenuItem &item = m.ViewDocName[std::size_t(i)];
    item.Visible = true;
    item.Caption = ext + QLatin1Char(' ') + documentText;
}

const std::array<CharsetName, 14> &CharsetNames() { return Charsets; }

std::optional<int> CharsetNumberOf(const QString &name)
{
    // Names match case-sensitively; a name not in the table gives no number.
    for (const CharsetName &c : Charsets)
        if (name == QLatin1String(c.Name))
            return c.Number;
    return std::nullopt;
}

QString CharsetNameOf(int number)
{
    for (const CharsetName &c : Charsets)
        if (c.Number == number)
            return QString::fromLatin1(c.Name);
    return {};
}

QStringList CharsetsOfFont(const QString &family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    QStringList names;
    for (const CharsetName &c : Charsets)
        if (systems.contains(WritingSystemOf(c.Number)))
            names << QString::fromLatin1(c.Name);
    // QStringList::sort orders the names case-sensitively.
    names.sort();
    return names;
}

int DefaultCharsetOf(const QString &family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    // Latin wins first, giving Western (0); otherwise table order decides, so a font with only
    // Hebrew and Greek gets 177, since Hebrew comes before Greek.
    if (systems.contains(QFontDatabase::Latin))
        return 0;
    for (const CharsetName &c : Charsets)
        if (systems.contains(WritingSystemOf(c.Number)))
            return c.Number;
    return 0;
}

void SetDefaultFont(Design &design, const QString &family)
{
    design.Form8.Fonttext = family;
    for (FontSetting *font : {&design.nameing[0].Font, &design.notes[0].Font, &design.notes[1].Font,
                           &design.cbedit[0].Font, &design.Command1[0].Font})
        font->Name = family;
    for (int i = 0; i <= 5; ++i)
        design.Title[i].Font.Name = family;
}

QString PasswordBoxText(const QString &kept) { return kept.isEmpty() ? QString() : PasswordMask; }

QString KeptPasswordFor(const QString &typed, const QString &kept)
{
    if (typed.isEmpty())
        return {};
    // The mask typed back unchanged keeps the stored hash; with nothing stored, even the mask text
    // is hashed as a new password.
    if (typed == PasswordMask && !kept.isEmpty())
        return kept;
    return platform::HashPassword(typed);
}

} // namespace designer::dialogs

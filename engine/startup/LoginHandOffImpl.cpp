#include "engine/startup/LoginContext.h"

#include "engine/startup/Login.h"
#include "recordstore/SettingsFile.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"

#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>
#include <QStringList>

namespace engine {

namespace {

// Labels 0 to 5 belong to the main window; the file keeps 6 and up.
constexpr int kFirstKeptLabel = 6;

// How long a close waits for another copy that is writing the settings file.
constexpr int kSettingsLockWaitMs = 10000;

int KeptLabelCount(const recordstore::AppTables &t) { return qMax(0, t.LabelCount - kFirstKeptLabel + 1); }

std::vector<int> KeptFields(const recordstore::AppTables &t)
{
    std::vector<int> fields;
    for (int i = 1; i <= t.FieldCount && size_t(i) < t.FieldNA.size(); ++i)
        if (t.FieldNA[size_t(i)] != 0)
            fields.push_back(i);
    return fields;
}

platform::CodePage FilePage(const LoginContext &c) { return platform::CodePageForCharset(c.UiCharset); }

// File errors that start-up passes over: bad name, missing file, disk not ready.
bool PassedOver(int error)
{
    return error == platform::ErrBadFileName || error == platform::ErrFileNotFound || error == 71;
}

void ApplySettings(LoginContext &c, const recordstore::SettingsFileRead &read)
{
    const int labels = KeptLabelCount(c.Tables);
    const size_t found = read.TaggedTexts.size();
    for (int k = 0; k < labels && size_t(k) < found; ++k)
        c.Page.setLabelCaption(kFirstKeptLabel + k, read.TaggedTexts[size_t(k)]);
    const std::vector<int> fields = KeptFields(c.Tables);
    for (size_t k = 0; k < fields.size() && size_t(labels) + k < found; ++k)
        c.Page.setFieldText(fields[k], read.TaggedTexts[size_t(labels) + k]);

    // Passwords of older files stay as read until the file is written,
    // which hashes them.
    c.State.Users = read.Users.withMainPassword(c.State.Users.UserPassword[0]);
}

// A settings file that did not read whole is kept as it was, and a copy
// beside it, so that the accounts it could not give are not lost: this run
// works with what could be read and does not write the file over.
void KeepDamagedSettings(LoginContext &c, const QByteArray &bytes, const recordstore::SettingsFileRead &read)
{
    c.State.SettingsDamaged = true;
    const QString copy = recordstore::KeepDamagedSettingsCopy(c.SettingsPath, bytes);
    const QString kept = copy.isEmpty() ? QStringLiteral("No copy of it could be kept beside it.")
                                        : QStringLiteral("A copy of it is kept as %1.").arg(copy);
    QString unread = recordstore::DescribeDamagedAccounts(read);
    if (!unread.isEmpty())
        unread.prepend(u' ');
    platform::MsgBox(QStringLiteral("The settings file %1 is damaged; only part of it could be read. "
                                    "%2 user accounts could be read and are in use.%3 %4 "
                                    "The file is not written over when the program closes, unless the user table "
                                    "is saved again with Set Passwords.")
                         .arg(c.SettingsPath, QString::number(c.State.Users.LoginAccounts()), unread, kept),
                     platform::vbExclamation, c.Tables.AppTitle);
}

// What the run holds now of what the settings file keeps.
recordstore::SettingsFileData CurrentSettings(const LoginContext &c)
{
    recordstore::SettingsFileData data;
    for (int i = kFirstKeptLabel; i <= c.Tables.LabelCount; ++i)
        data.LabelCaptions.push_back(c.Page.labelCaption(i));
    for (int i : KeptFields(c.Tables))
        data.KeptValues.push_back(c.Page.fieldText(i));
    data.Users = c.State.Users;
    return data;
}

// Captions and kept values as one list, in the file's order.
std::vector<QString> ItemsOf(const recordstore::SettingsFileData &data)
{
    std::vector<QString> items = data.LabelCaptions;
    items.insert(items.end(), data.KeptValues.begin(), data.KeptValues.end());
    return items;
}

// Whether two readings hold the same accounts: a password an older file
// kept plain is the same as its hash.
bool SameAccounts(const recordstore::UserTable &a, const recordstore::UserTable &b)
{
    if (a.UserName != b.UserName || a.UserReadOnly != b.UserReadOnly)
        return false;
    for (size_t r = 0; r < a.UserPassword.size(); ++r) {
        const QString &x = a.UserPassword[r];
        const QString &y = b.UserPassword[r];
        if (x == y)
            continue;
        const bool xHash = platform::IsPasswordHash(x);
        if (xHash == platform::IsPasswordHash(y) || !platform::PasswordMatches(xHash ? y : x, xHash ? x : y))
            return false;
    }
    return true;
}

// Whether the program file is still the one whose definition the run shows.
bool SameProgram(const LoginContext &c)
{
    return c.ProgramPath.isEmpty() || (c.ProgramIdentity && platform::IdentityOf(c.ProgramPath) == c.ProgramIdentity);
}

std::optional<QByteArray> ReadIfThere(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return platform::ReadFileWhole(path);
}

// The close of a run whose settings file another copy or a rebuild wrote
// since the run read it: each caption and kept value the run changed goes
// into the file where the file still holds what the run started with
// there, and the user table where the file's is still the run's at start.
// Everything else stays as the file has it; nothing is written when
// nothing of the run's goes in. Returns what the user is to be told of the
// changes that could not go in, "" when all did.
QString MergeIntoNewerFile(const LoginContext &c, const recordstore::SettingsFileData &now,
                           const std::optional<QByteArray> &onDisk)
{
    const recordstore::SettingsFileData &atStart = c.State.SettingsAtStart;
    const std::vector<QString> started = ItemsOf(atStart);
    const std::vector<QString> ours = ItemsOf(now);
    std::vector<int> changed;
    for (size_t k = 0; k < ours.size(); ++k)
        if (ours[k] != started[k])
            changed.push_back(int(k));
    const bool usersChanged = now.Users != atStart.Users;
    if (changed.empty() && !usersChanged)
        return {}; // the newer file stays as it is

    const int labels = KeptLabelCount(c.Tables);
    const platform::CodePage page = FilePage(c);
    const bool sameDesign = SameProgram(c);
    int itemsLost = 0;
    bool usersLost = false;
    QByteArray merged;
    if (!onDisk) {
        if (sameDesign) {
            platform::WriteGroupFileWhole(c.SettingsPath, recordstore::WriteSettingsBytes(now, page));
            return {};
        }
        // The rebuilt program's labels are not this run's: the file gets
        // the users alone, and the new program shows its own captions.
        itemsLost = int(changed.size());
        if (usersChanged) {
            recordstore::SettingsFileData users;
            users.Users = now.Users;
            merged = recordstore::WriteSettingsBytes(users, page);
        }
    } else {
        recordstore::SettingsFileItems file(*onDisk, labels, page);
        const recordstore::SettingsFileRead &there = file.read();
        std::vector<QString> read;
        if (c.State.SettingsBytesRead)
            read = recordstore::ReadSettingsBytes(*c.State.SettingsBytesRead, labels, page).TaggedTexts;
        const bool placeable = there.Whole && sameDesign && file.count() == int(ours.size());
        for (int k : changed) {
            // What the file held at the start, or the design's text where it held nothing.
            const QString &before = size_t(k) < read.size() ? read[size_t(k)] : started[size_t(k)];
            if (placeable && there.TaggedTexts[size_t(k)] == before)
                file.replaceItem(k, ours[size_t(k)]);
            else
                ++itemsLost;
        }
        if (usersChanged) {
            if (there.Whole && SameAccounts(there.Users.withMainPassword(c.MainPassword), atStart.Users))
                file.replaceUsers(now.Users);
            else
                usersLost = true;
        }
        if (itemsLost < int(changed.size()) || (usersChanged && !usersLost))
            merged = file.bytes();
    }
    if (!merged.isEmpty())
        platform::WriteGroupFileWhole(c.SettingsPath, merged);
    if (itemsLost == 0 && !usersLost)
        return {};
    QStringList lost;
    if (itemsLost > 0)
        lost << (sameDesign ? QStringLiteral("%1 label captions or kept values changed there as well").arg(itemsLost)
                            : QStringLiteral("%1 label captions or kept values, as the application has been built "
                                             "anew since this copy started")
                                  .arg(itemsLost));
    if (usersLost)
        lost << QStringLiteral("the changes to the user accounts, which were changed there as well");
    return QStringLiteral("While this copy of the application ran, another copy saved its settings in %1, or the "
                          "application was built anew. This copy's changes that fit the file as it is now were "
                          "saved; not saved: %2. Make them again in the application as it is now.")
        .arg(c.SettingsPath, lost.join(QStringLiteral("; ")));
}

LoginTexts TextsOf(const LoginContext &c)
{
    LoginTexts texts;
    texts.Title = c.AppCaptions[8];
    texts.Prompt = c.AppCaptions[9];
    texts.ExitCaption = c.AppCaptions[10];
    texts.UiFontName = c.UiFontName;
    texts.AppTitle = c.Tables.AppTitle;
    return texts;
}

} // namespace

bool ReadApplicationSettings(LoginContext &c)
{
    c.State = LoginState{};
    c.State.Users.UserPassword[0] = c.MainPassword;
    c.State.SettingsAtStart = CurrentSettings(c);
    if (c.SettingsPath.isEmpty() || !QFileInfo::exists(c.SettingsPath))
        return true;
    try {
        const QByteArray bytes = platform::ReadFileWhole(c.SettingsPath);
        const recordstore::SettingsFileRead read =
            recordstore::ReadSettingsBytes(bytes, KeptLabelCount(c.Tables), FilePage(c));
        ApplySettings(c, read);
        c.State.SettingsBytesRead = bytes;
        c.State.SettingsAtStart = CurrentSettings(c);
        if (!read.Whole)
            KeepDamagedSettings(c, bytes, read);
    } catch (const platform::RuntimeError &e) {
        if (PassedOver(e.number()))
            return true;
        platform::MsgBox(c.Tables.AppMessages[21] + QString::number(e.number()), platform::vbOKOnly, c.Tables.AppTitle);
        return false;
    }
    return true;
}

bool LoginHandOff(LoginContext &c)
{
    LoginState &s = c.State;
    if (s.Users.UserPassword[0].isEmpty())
        return true; // no main password: no login, the table stays as it is

    Passit dialog(s.Users, TextsOf(c), c.Parent);
    const int result = c.RunLoginDialog ? c.RunLoginDialog(dialog) : dialog.exec();
    const int row = dialog.LoginUser();
    if (result != QDialog::Accepted || row < 0 || row >= s.Users.rows())
        return false;

    s.LoginRow = row;
    const int readOnly = s.Users.UserReadOnly[size_t(row)];
    c.Tables.UserReadOnly = readOnly;
    if (row == 0) {
        s.Administrator = true;
        c.PasswordMenuShown = true;
        c.PasswordMenuCaption = c.AppCaptions[8];
    } else {
        c.CaptionSuffix = QString(32, u' ') + QStringLiteral("Login : ") + s.Users.UserName[size_t(row)];
        c.Tables.LoginUser = readOnly;
        s.TableSealed = true;
    }
    return true;
}

bool WriteApplicationSettings(const LoginContext &c)
{
    if (c.State.SettingsDamaged)
        return true; // written from a partial read it would lose what could not be read
    const recordstore::SettingsFileData now = CurrentSettings(c);
    QString told;
    bool saved = true;
    {
        // Another copy closing at the same time, or the designer building
        // the program anew, reads and writes the file under the same lock,
        // which is let go before the user is told anything: a message left
        // up would keep the others waiting.
        const platform::FolderLock lock(c.SettingsPath, kSettingsLockWaitMs);
        if (!lock.held()) {
            saved = false;
            told = QStringLiteral("The settings could not be saved in %1: another running copy of the "
                                  "application, or the designer, kept the file busy. The file keeps what it held; "
                                  "changes made to captions, kept values or users in this run are not saved.")
                       .arg(c.SettingsPath);
        } else {
            try {
                const std::optional<QByteArray> onDisk = ReadIfThere(c.SettingsPath);
                if (onDisk == c.State.SettingsBytesRead && SameProgram(c))
                    platform::WriteGroupFileWhole(c.SettingsPath, recordstore::WriteSettingsBytes(now, FilePage(c)));
                else
                    told = MergeIntoNewerFile(c, now, onDisk);
            } catch (const platform::RuntimeError &e) {
                saved = false;
                told = QStringLiteral("The settings could not be saved in %1.\n%2").arg(c.SettingsPath, e.detail());
            }
        }
    }
    if (!told.isEmpty())
        platform::MsgBox(told, platform::vbExclamation, c.Tables.AppTitle);
    return saved;
}

bool UnloadApplication(LoginContext &c, recordstore::RecordStore &store)
{
    if (store.state().RecordDirty != 0)
        store.SaveRecord();
    store.files().CloseAll();
    return WriteApplicationSettings(c);
}

} // namespace engine

#include "engine/startup/LoginContext.h"

#include "engine/startup/Login.h"
#include "recordstore/SettingsFile.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"

#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>

namespace engine {

namespace {

// Labels 0 to 5 belong to the main window; the file keeps 6 and up.
constexpr int kFirstKeptLabel = 6;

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
    recordstore::UserTable users = read.Users;
    // A file without a main password does not switch the definition's off.
    if (users.UserPassword[0].isEmpty())
        users.UserPassword[0] = c.State.Users.UserPassword[0];
    c.State.Users = std::move(users);
}

int AccountsIn(const recordstore::UserTable &users)
{
    int n = 0;
    for (int r = 0; r < users.rows(); ++r)
        if (!users.UserName[size_t(r)].isEmpty() || !users.UserPassword[size_t(r)].isEmpty())
            ++n;
    return n;
}

// A settings file that did not read whole is kept as it was, and a copy
// beside it, so that the accounts it could not give are not lost: this run
// works with what could be read and does not write the file over.
void KeepDamagedSettings(LoginContext &c, const QByteArray &bytes, const recordstore::UserTable &read)
{
    c.State.SettingsDamaged = true;
    QString copy = c.SettingsPath + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(copy) && n < 100; ++n) {
        try {
            if (platform::ReadFileWhole(copy) == bytes)
                break; // kept already
        } catch (const platform::RuntimeError &) {
        }
        copy = c.SettingsPath + QStringLiteral(".damaged%1").arg(n);
    }
    QString kept;
    try {
        if (!QFileInfo::exists(copy))
            platform::WriteGroupFileWhole(copy, bytes);
        kept = QStringLiteral(" A copy of it is kept as %1.").arg(copy);
    } catch (const platform::RuntimeError &) {
    }
    platform::MsgBox(QStringLiteral("The settings file %1 is damaged; only part of it could be read. "
                                    "%2 user accounts could be read and are in use.%3 "
                                    "The file is not written over when the program closes, unless the user table "
                                    "is saved again with Set Passwords.")
                         .arg(c.SettingsPath)
                         .arg(AccountsIn(read))
                         .arg(kept),
                     platform::vbExclamation, c.Tables.AppTitle);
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
    if (c.SettingsPath.isEmpty() || !QFileInfo::exists(c.SettingsPath))
        return true;
    try {
        const QByteArray bytes = platform::ReadFileWhole(c.SettingsPath);
        const recordstore::SettingsFileRead read =
            recordstore::ReadSettingsBytes(bytes, KeptLabelCount(c.Tables), FilePage(c));
        ApplySettings(c, read);
        if (!read.Whole)
            KeepDamagedSettings(c, bytes, read.Users);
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
    recordstore::SettingsFileData data;
    for (int i = kFirstKeptLabel; i <= c.Tables.LabelCount; ++i)
        data.LabelCaptions.push_back(c.Page.labelCaption(i));
    for (int i : KeptFields(c.Tables))
        data.KeptValues.push_back(c.Page.fieldText(i));
    data.Users = c.State.Users;
    try {
        platform::WriteGroupFileWhole(c.SettingsPath, recordstore::WriteSettingsBytes(data, FilePage(c)));
    } catch (const platform::RuntimeError &e) {
        platform::MsgBox(QStringLiteral("The settings could not be saved in %1.\n%2").arg(c.SettingsPath, e.detail()),
                         platform::vbExclamation, c.Tables.AppTitle);
        return false;
    }
    return true;
}

bool UnloadApplication(LoginContext &c, recordstore::RecordStore &store)
{
    if (store.state().RecordDirty != 0)
        store.SaveRecord();
    store.files().CloseAll();
    return WriteApplicationSettings(c);
}

} // namespace engine

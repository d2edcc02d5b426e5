#pragma once

#include <QString>

#include <vector>

namespace recordstore {

// The application's users, one row each, row 0 the administrator. Names
// are kept as typed; a password as its hash (platform/Password.h), "" for
// none, or as typed while it comes from an older file or designer (the
// settings file gets its hash). The three columns always have the same
// length.
struct UserTable {
    static constexpr int MinRows = 10;     // rows 0 to 9 always exist
    static constexpr int MaxRow = 32000;   // the highest row number
    static constexpr int MaxNameLength = 80; // the longest text the login takes

    std::vector<QString> UserName;
    std::vector<QString> UserPassword;
    std::vector<int> UserReadOnly; // 1: the user may not change records

    UserTable() { resize(MinRows); }

    int rows() const { return int(UserName.size()); }
    int lastRow() const { return rows() - 1; }
    void resize(int rows)
    {
        UserName.resize(size_t(rows));
        UserPassword.resize(size_t(rows));
        UserReadOnly.resize(size_t(rows), 0);
    }

    // The table a run works with: a file whose row 0 has no password does
    // not switch the definition's main password off.
    UserTable withMainPassword(const QString &mainPassword) const
    {
        UserTable table = *this;
        if (table.UserPassword[0].isEmpty())
            table.UserPassword[0] = mainPassword;
        return table;
    }

    // The rows the login lets in: those with a password and, when row 0
    // has a name (the login then asks for names), a name too. None while
    // row 0 has no password, as no login is asked then.
    int LoginAccounts() const
    {
        if (UserPassword.empty() || UserPassword[0].isEmpty())
            return 0;
        const bool names = !UserName[0].isEmpty();
        int n = 0;
        for (size_t r = 0; r < UserName.size(); ++r)
            if (!UserPassword[r].isEmpty() && (!names || !UserName[r].isEmpty()))
                ++n;
        return n;
    }

    bool operator==(const UserTable &) const = default;
};

} // namespace recordstore

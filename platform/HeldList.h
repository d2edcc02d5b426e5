#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A short list of lines in a file of its own, held (locked) by the running
// copy that writes it for as long as the object lives. A copy that ends
// without removing its list, killed say, lets the hold go with it: another
// copy can then take the list over, read what it says and remove it. Lines
// are added at the end; the list is emptied as a whole.
class HeldList {
public:
    HeldList() = default;
    ~HeldList();
    HeldList(const HeldList &) = delete;
    HeldList &operator=(const HeldList &) = delete;
    HeldList(HeldList &&other) noexcept;
    HeldList &operator=(HeldList &&other) noexcept;

    // Makes a new, empty list in folder (ending with "/"), named prefix
    // followed by the process's number and a count, and holds it. Throws
    // RuntimeError when it cannot be made.
    void create(const QString &folder, const QString &prefix);
    // Holds the list at path when no running copy holds it; false when one
    // does, or when the file is gone or no plain file.
    bool takeOver(const QString &path);

    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // The list's lines; throws RuntimeError when it cannot be read.
    QStringList lines() const;
    // Throw RuntimeError when the file cannot be written. replace writes
    // the new lines over the old ones before it cuts the file to them, so
    // a copy killed meanwhile leaves them and some of the old ones.
    void append(const QString &line);
    void replace(const QStringList &lines);
    // Deletes the file and lets it go; a failure is passed over.
    void remove();
    // Lets the list go; its file stays.
    void close();

    // The lines of the list at path without holding it (a running copy's
    // list, read to learn what it holds); none when it cannot be read.
    static QStringList Read(const QString &path);

private:
    int m_fd = -1;
    QString m_path;
};

// The paths of the entries of folder (ending with "/") whose names begin
// with prefix, hidden ones included, found without looking at each entry
// (a folder of many thousands of pictures is listed in milliseconds).
QStringList EntriesStartingWith(const QString &folder, const QString &prefix);

} // namespace platform

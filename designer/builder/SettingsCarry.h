#pragma once

#include "definition/AppDefinition.h"
#include "recordstore/SettingsFile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace platform {
class FolderLock;
}

namespace designer {

// The settings file an earlier build's program left beside it, made to fit
// the program built now. The user accounts stay as they were read. A
// label's caption and an N/A field's kept value stay as the end user left
// them where the design did not change that label or field since the
// earlier build (known from the earlier program's definition); elsewhere,
// and when the earlier definition cannot be read, the new design's caption
// shows and the field starts empty. Read tells what the earlier file gave.
struct CarriedSettings {
    QByteArray Bytes;
    recordstore::SettingsFileRead Read;
};
CarriedSettings CarrySettings(const QByteArray &settings, const std::optional<definition::AppDefinition> &earlier,
                              const definition::AppDefinition &next);

// How long a build waits for a running copy that is writing the file.
constexpr int SettingsLockWaitMs = 10000;

// What a rebuild did with the settings file beside the program.
struct SettingsCarry {
    enum class Outcome {
        None,               // there was none
        Carried,            // made to fit, every account in it
        CarriedFromDamaged, // the file was damaged: the accounts it gave are carried, the file is kept beside
        LeftAsItWas,        // not written: the program reads it as it is
    };
    Outcome Result = Outcome::None;
    QString Message; // for the author, beside the note of what was kept: damage or why the file was left
};

// Carries the settings file at path over a rebuild, in two steps: made
// ready before the build's first step (the file read and made to fit under
// the lock that running copies take to write it at their close) and
// written once the new program is in place, the lock held between, so that
// what a copy closing before saved is carried too and nothing a copy saves
// meanwhile is written over. A damaged file is kept beside, byte for byte,
// before it is replaced; where no copy can be kept it is left as it is.
class SettingsCarryStep {
public:
    // waitMs: how long to wait for a running copy that is writing the file.
    SettingsCarryStep(const QString &path, const std::optional<definition::AppDefinition> &earlier,
                      const definition::AppDefinition &next, int waitMs);
    ~SettingsCarryStep();
    SettingsCarryStep(const SettingsCarryStep &) = delete;
    SettingsCarryStep &operator=(const SettingsCarryStep &) = delete;

    // The digest (SettingsItemsDigest) of the file Write will put in place;
    // "" when it will write none.
    QByteArray Digest() const;
    // Writes the carried file and lets the lock go.
    SettingsCarry Write();

private:
    QString m_path;
    std::unique_ptr<platform::FolderLock> m_lock;
    std::optional<SettingsCarry> m_left; // why nothing is written
    QByteArray m_bytes;
    CarriedSettings m_carried;
    QString m_mainPassword; // the new program's, for the count of accounts that can log in
};

} // namespace designer

#pragma once

#include "designer/shell/SettingsFile.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QPushButton;

namespace designer::shell {

// The language chooser of the first start: one button per language, no
// close box. A click stores the language in the settings file and closes.
class Form18 : public QDialog {
    Q_OBJECT
public:
    Form18(const QStringList &languages, SettingsFile settings, QWidget *parent = nullptr);

    QPushButton *Command1(int i) const { return m_buttons[size_t(i)]; }
    int ButtonCount() const { return int(m_buttons.size()); }
    // The chooser's height in twips: the last button's top plus 790.
    int HeightTwips() const { return m_heightTwips; }
    // The language picked; empty until a button is clicked.
    QString LanguageName;

    void Command1_Click(int index);

public slots:
    // Escape does not close the chooser: a language must be picked.
    void reject() override {}

private:
    SettingsFile m_settings;
    std::vector<QPushButton *> m_buttons;
    int m_heightTwips = 0;
};

} // namespace designer::shell

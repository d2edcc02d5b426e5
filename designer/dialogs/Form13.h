#pragma once

#include "designer/dialogs/SettingsWindow.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace designer::dialogs {

// "Assigning Text to F2 - F12 Keys": the texts the generated application
// types with F2 to F12, entries 1 to 11 of the design's function-key
// texts, each written at once.
class Form13 : public SettingsWindow {
    Q_OBJECT
public:
    static constexpr int KeyCount = 11;

    explicit Form13(DialogContext context);

    // The menu's opening: the boxes show the design's texts.
    void Fill();
    void Form_Activate() override;
    void Fkeys_Change(int k);

    // Fkeys(1) .. Fkeys(11) are Fkeys[0] .. [10].
    std::array<QLineEdit *, KeyCount> Fkeys{};
    QLabel *Label1_0 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    bool m_filling = false;
};

} // namespace designer::dialogs

#pragma once

#include "designer/dialogs/SettingsWindow.h"

#include <QStringList>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace controls {
class ComboBorder;
class ListPlus;
class MyFrame;
} // namespace controls

namespace designer::dialogs {

// The column codes a search-result column box offers, from the object
// counts of the design: "", then F1 ..., C1 ..., K0 ..., M1 ....
QStringList ColumnCodes(const Design &design);
bool IsColumnCode(const Design &design, const QString &code);
// A key typed into a column box (after the box's length test, 0 for a
// refused key): what goes on (0 dropped) and whether it beeps.
struct ColumnKey {
    int KeyAscii = 0;
    bool Beep = false;
    bool operator==(const ColumnKey &) const = default;
};
ColumnKey FilterColumnKey(int keyAscii, const QString &boxText);
// The preview's shown columns: 1 plus the boxes 1 to 9 that are set.
int ShownColumns(const std::array<QString, 11> &codes);
// The object a valid code names: its name and width in pixels.
struct ColumnObject {
    QString Name;
    int Width = 0;
};
std::optional<ColumnObject> ColumnObjectOf(const Design &design, const QString &code);

// "Search Window...": which objects fill the eleven columns of the
// generated application's result list, its font and options, with a
// preview of 100 sample rows. A view over the design; never unloaded.
class Form15 : public SettingsWindow {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 11;

    explicit Form15(DialogContext context);

    // The boxes and options show the design's settings.
    void Fill();
    void Form_Activate() override;
    void Text1_KeyPress(int i, qint16 &keyAscii);
    void Text1_Change(int i);
    void Text1_LostFocus(int i);
    void text3_Click();
    void Check_Click();

    std::array<controls::ComboBorder *, ColumnCount> Text1{};
    QComboBox *text3 = nullptr;
    QCheckBox *Check2 = nullptr; // italic
    QCheckBox *Check3 = nullptr; // Print
    QCheckBox *Check4 = nullptr; // Export
    QCheckBox *Check5 = nullptr; // last to first
    QCheckBox *Check6 = nullptr; // multi-select
    controls::ListPlus *ListPlus1 = nullptr;
    controls::MyFrame *F1 = nullptr;
    controls::MyFrame *F2 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    std::array<QString, ColumnCount> Codes() const;

    QStringList m_rows;
    bool m_filling = false;
};

} // namespace designer::dialogs

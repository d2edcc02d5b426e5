#pragma once

#include "engine/recordpage/PageControls.h"

#include <QWidget>

#include <array>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace engine {

class Form2;
struct FlowToolState;

// The flow page's tool window: arms the add-label tool or a picture stamp
// of the picture library, chooses the size new pictures take, formats the
// selected label, sets the record a selected picture leads to, and deletes.
// It shares its state with the record page (FlowToolState), which fills
// these controls from the item it selects. Closing it unloads it.
class vTools : public QWidget {
    Q_OBJECT
public:
    static constexpr int StampCount = 51;
    static constexpr int FirstPicture = 100000;

    explicit vTools(Form2 &form);

    // The top strip.
    QWidget *Shape1;
    std::map<int, QToolButton *> Gsize; // by the size in pixels: 19, 38, 24, 48, 96
    std::array<QLabel *, 2> Lbl{};       // "cm", "Inch"
    QLabel *ToolButoon;                  // arms the add-label tool
    QLabel *DelButton;
    QLabel *ButtonDown;                  // the pressed look laid over a tool button
    QLabel *Label1;                      // "Ref :"
    QLineEdit *GotoR;                    // the record a selected picture leads to
    // The formatting strip of a selected label.
    QWidget *Fchange;
    std::array<QToolButton *, 3> Option1{}; // 0 left, 1 right, 2 centred
    QToolButton *SBold, *sItalic, *sUnder;
    QComboBox *FntSize;
    std::array<QLabel *, 18> sColor{};
    // The picture stamps.
    QWidget *SelShape; // white: no stamp armed
    std::array<ImageControl *, StampCount> vChoose{};
    QScrollBar *PicScroll;

    int ChosenStamp = -1;
    int LastVisibleStamp = 0;
    int ToolsHeight = 0; // twips

    // Handlers.
    void vChoose_MouseDown(int index);
    void ToolButoon_MouseUp();
    void ButtonDown_Click();
    void DelButton_MouseDown();
    void DelButton_MouseUp();
    void Gsize_Click(int size);
    void Gsize_RightClick(int size);
    void FntSize_Change();
    void Option1_Click(int alignment);
    void SBold_Click();
    void sItalic_Click();
    void sUnder_Click();
    void sColor_Click(int index);
    void GotoR_Change();
    void PicScroll_Change();

    // Lays the stamps out for size pixels and loads their pictures.
    void LayoutStamps(int size);
    void LoadStampPictures();
    bool StampArmed() const; // the frame is not white

    // What the record page sets when it selects an item.
    void ShowLabelFormat(const LabelControl &label);
    void ShowPictureRef(int recordRef);
    void HideReference();
    void MarkNoStamp(); // the frame white

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildTopStrip();
    void BuildFormatStrip();
    void BuildStamps();
    void FillFontSizes();
    void ApplyFontStyle();
    FlowToolState &flow() const;
    QString libraryFolder() const;
    int pixelsToTwips(int pixels) const;

    Form2 &m_form;
    bool m_filling = false; // the record page is filling the controls
    bool m_inResize = false;
};

} // namespace engine

#pragma once

#include "platform/WinColor.h"

#include <QImage>
#include <QString>

#include <vector>

namespace recordstore {

// One free label of the flow page, positions in twips.
struct FlowLabelItem {
    bool visible = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSize = 8;
    int alignment = 0; // 0 left, 1 right, 2 centre
    QString caption;
    platform::ColorNumber foreColor = 0;
    int left = 0;
    int top = 0;
    bool operator==(const FlowLabelItem &) const = default;
};

// One stamp picture of the flow page, positions and sizes in twips.
struct FlowPictureItem {
    bool visible = false;
    QString pictureFile; // the image shown, "" for none
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FlowPictureItem &) const = default;
};

// The record page's boxes as the record store and the formula engine reach
// them: the engine's main window implements it over its controls, tests
// over plain tables (MemoryRecordPage). Indices are control-array indices.
class RecordPage {
public:
    virtual ~RecordPage() = default;

    // Field boxes (Nameing), 1 to FieldCount.
    virtual QString fieldText(int i) const = 0;
    virtual void setFieldText(int i, const QString &text) = 0;
    virtual int fieldMaxLength(int i) const = 0;
    virtual void setFieldLocked(int i, bool locked) = 0;
    virtual void setFieldTabIndex(int i, int tab) = 0;

    // Combo boxes (Cb), 1 to ComboCount.
    virtual QString comboText(int i) const = 0;
    virtual void setComboText(int i, const QString &text) = 0;
    virtual int comboMaxLength(int i) const = 0;
    virtual void setComboLocked(int i, bool locked) = 0;
    virtual void setComboTabIndex(int i, int tab) = 0;

    // Memo boxes (Notes), 1 to MemoCount.
    virtual QString memoText(int i) const = 0;
    virtual void setMemoText(int i, const QString &text) = 0;
    virtual int memoMaxLength(int i) const = 0;
    virtual void setMemoLocked(int i, bool locked) = 0;
    virtual void setMemoTabIndex(int i, int tab) = 0;

    // Check boxes (CheckBox), 0 to CheckCount: Value 0 to 255; Appearance is
    // the number of option circles (0 or 1 for a plain check box).
    virtual int checkValue(int i) const = 0;
    virtual void setCheckValue(int i, int value) = 0;
    virtual int checkAppearance(int i) const = 0;
    virtual void setCheckEnabled(int i, bool enabled) = 0;
    virtual void setCheckTabIndex(int i, int tab) = 0;

    // Picture objects (Pixbox), 0 to PictureCount: the file shown, "" for
    // the blank picture.
    virtual void setPictureFile(int i, const QString &path) = 0;
    // Shows an image just made for picture i, in place of its file's.
    virtual void setPictureImage(int i, const QImage &image) {}
    // The image picture i shows, or would show once a held page is
    // released; null where the page has no images.
    virtual QImage pictureImage(int i) const { return {}; }
    virtual void setPictureEnabled(int i, bool enabled) = 0;

    // Labels (Title): 4 is the Date Stamp label, 5 the record number.
    virtual QString labelCaption(int i) const = 0;
    virtual void setLabelCaption(int i, const QString &caption) = 0;

    // The record-number box of the navigation strip (Text1).
    virtual QString recordNumberText() const = 0;
    virtual void setRecordNumberText(const QString &text) = 0;

    // Flow-page items, from 1; element 0 is the template. Setting an item
    // past the highest loaded element loads the elements up to it.
    virtual int flowLabelUBound() const = 0;
    virtual FlowLabelItem flowLabel(int i) const = 0;
    virtual void setFlowLabel(int i, const FlowLabelItem &item) = 0;
    virtual int flowPictureUBound() const = 0;
    virtual FlowPictureItem flowPicture(int i) const = 0;
    virtual void setFlowPicture(int i, const FlowPictureItem &item) = 0;
    // Hides the flow page's resize handle, caption editor and format strip.
    virtual void hideFlowEditors() = 0;
    // Puts the flow-page pictures in element order and every label above them.
    virtual void stackFlowItems() {}

    // Enables or disables the commands that change or read the data set
    // (import, export, print, edit, search, replace, new record...).
    virtual void setDataCommandsEnabled(bool enabled) = 0;
    // Shows or hides the commands that write to the data set (Create, New
    // Record, Clear Record, Replace, Import and the new-record button):
    // hidden while the data set or the user is read-only.
    virtual void setWriteCommandsShown(bool shown) {}

    // The main window's caption, which a new data set keeps in its header.
    virtual QString windowCaption() const { return {}; }

    // Lets pending window events run (painting, the window manager's), but
    // not the user's keys and clicks: those wait, in their order, until the
    // command or handler under way is done, and then go where it left the
    // focus. Run any sooner, a click and the keys after it would land in a
    // page the rest of the command refills or takes the focus from.
    virtual void yieldToEvents() {}

    // While held, a page over windows keeps the values given to its boxes,
    // labels and pictures in plain tables and reads them back from there;
    // release shows the values last given. A command that fills many
    // records one after the other holds the page, so only the last record
    // is drawn. Holds nest.
    virtual void holdValues() {}
    virtual void releaseValues() {}
    // The record to show could not be read completely: the page shows
    // none of its values, and none of the record before, and takes no
    // entry until a record is shown again.
    virtual void showNoRecord() {}
};

// Holds a page for the life of the object.
class HeldValues {
public:
    explicit HeldValues(RecordPage &page) : m_page(page) { m_page.holdValues(); }
    ~HeldValues() { m_page.releaseValues(); }
    HeldValues(const HeldValues &) = delete;
    HeldValues &operator=(const HeldValues &) = delete;

private:
    RecordPage &m_page;
};

// A record page over plain tables, for tests and for work without windows.
class MemoryRecordPage : public RecordPage {
public:
    struct Box {
        QString text;
        int maxLength = 0;
        bool locked = false;
        int tabIndex = 0;
    };
    struct Check {
        int value = 0;
        int appearance = 1;
        bool enabled = true;
        int tabIndex = 0;
    };
    struct Picture {
        QString file;
        bool enabled = true;
    };

    // Gives the tables entries up to the kinds' highest indices (-1 for
    // none); entries already there are kept.
    void resize(int fields, int combos, int memos, int checks, int pictures, int labels);

    QString fieldText(int i) const override { return fields.at(size_t(i)).text; }
    void setFieldText(int i, const QString &text) override { fields.at(size_t(i)).text = text; }
    int fieldMaxLength(int i) const override { return fields.at(size_t(i)).maxLength; }
    void setFieldLocked(int i, bool locked) override { fields.at(size_t(i)).locked = locked; }
    void setFieldTabIndex(int i, int tab) override { fields.at(size_t(i)).tabIndex = tab; }

    QString comboText(int i) const override { return combos.at(size_t(i)).text; }
    void setComboText(int i, const QString &text) override { combos.at(size_t(i)).text = text; }
    int comboMaxLength(int i) const override { return combos.at(size_t(i)).maxLength; }
    void setComboLocked(int i, bool locked) override { combos.at(size_t(i)).locked = locked; }
    void setComboTabIndex(int i, int tab) override { combos.at(size_t(i)).tabIndex = tab; }

    QString memoText(int i) const override { return memos.at(size_t(i)).text; }
    void setMemoText(int i, const QString &text) override { memos.at(size_t(i)).text = text; }
    int memoMaxLength(int i) const override { return memos.at(size_t(i)).maxLength; }
    void setMemoLocked(int i, bool locked) override { memos.at(size_t(i)).locked = locked; }
    void setMemoTabIndex(int i, int tab) override { memos.at(size_t(i)).tabIndex = tab; }

    int checkValue(int i) const override { return checks.at(size_t(i)).value; }
    void setCheckValue(int i, int value) override { checks.at(size_t(i)).value = value; }
    int checkAppearance(int i) const override { return checks.at(size_t(i)).appearance; }
    void setCheckEnabled(int i, bool enabled) override { checks.at(size_t(i)).enabled = enabled; }
    void setCheckTabIndex(int i, int tab) override { checks.at(size_t(i)).tabIndex = tab; }

    void setPictureFile(int i, const QString &path) override { pictures.at(size_t(i)).file = path; }
    void setPictureEnabled(int i, bool enabled) override { pictures.at(size_t(i)).enabled = enabled; }

    QString labelCaption(int i) const override { return labels.at(size_t(i)); }
    void setLabelCaption(int i, const QString &caption) override { labels.at(size_t(i)) = caption; }

    QString recordNumberText() const override { return recordNumber; }
    void setRecordNumberText(const QString &text) override { recordNumber = text; }

    int flowLabelUBound() const override { return int(flowLabels.size()) - 1; }
    FlowLabelItem flowLabel(int i) const override { return flowLabels.at(size_t(i)); }
    void setFlowLabel(int i, const FlowLabelItem &item) override;
    int flowPictureUBound() const override { return int(flowPictures.size()) - 1; }
    FlowPictureItem flowPicture(int i) const override { return flowPictures.at(size_t(i)); }
    void setFlowPicture(int i, const FlowPictureItem &item) override;
    void hideFlowEditors() override { ++flowEditorsHidden; }

    void stackFlowItems() override { ++flowItemsStacked; }

    void setDataCommandsEnabled(bool enabled) override { dataCommandsEnabled = enabled; }
    void setWriteCommandsShown(bool shown) override { writeCommandsShown = shown; }
    QString windowCaption() const override { return caption; }

    std::vector<Box> fields, combos, memos;
    std::vector<Check> checks;
    std::vector<Picture> pictures;
    std::vector<QString> labels;
    QString recordNumber;
    std::vector<FlowLabelItem> flowLabels{FlowLabelItem{}};     // element 0: the template
    std::vector<FlowPictureItem> flowPictures{FlowPictureItem{}};
    int flowEditorsHidden = 0;
    int flowItemsStacked = 0;
    bool dataCommandsEnabled = true;
    bool writeCommandsShown = true;
    QString caption;
};

} // namespace recordstore

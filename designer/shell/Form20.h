#pragma once

#include "designer/shell/CommonLabels.h"

#include <QDialog>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace designer::shell {

// The language text numbers the Common Labels window shows.
enum CommonLabelsText : int {
    TextCommonLabels = 188,  // the caption, followed by "..."
    TextSaveLabels = 184,    // the Save button
    TextColumnHeader = 300,  // both columns' headers
};

// Edit > Common Labels: the 300 texts of the language in use beside their
// English texts, eight rows over a scroll bar. Typing changes the text at
// once; Save writes the language file and applies the texts.
class Form20 : public QDialog {
    Q_OBJECT
public:
    // englishPath: English.txt (may be empty); save writes the file's
    // bytes where the language is kept and answers whether it could.
    Form20(LanguageState &language, QString englishPath, QString fontName, QWidget *parent = nullptr);
    ~Form20() override;

    // Writes a language file; true when it was written.
    std::function<bool(const QByteArray &bytes)> WriteLanguageFile;
    // Applies the texts to the menus and windows after a save.
    std::function<void()> ApplyTexts;

    void Form_Activate();
    void VScroll1_Change();
    void TextE_Change(int row);
    void Label1_Click();
    void Label2_Click();
    void Command1_Click();

    QPushButton *NoText(int row) const { return m_numbers[size_t(row)]; }
    QLineEdit *FTextE(int row) const { return m_english[size_t(row)]; }
    QLineEdit *TextE(int row) const { return m_texts[size_t(row)]; }
    QPushButton *Label1() const { return m_header1; }
    QPushButton *Label2() const { return m_header2; }
    QScrollBar *VScroll1() const { return m_scroll; }
    QPushButton *Command1() const { return m_save; }
    const CommonLabels &Labels() const { return m_labels; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    static constexpr int Rows = 8;
    LanguageState &m_language;
    QString m_fontName;
    CommonLabels m_labels;
    std::array<QPushButton *, Rows> m_numbers{};
    std::array<QLineEdit *, Rows> m_english{};
    std::array<QLineEdit *, Rows> m_texts{};
    QPushButton *m_header1 = nullptr;
    QPushButton *m_header2 = nullptr;
    QScrollBar *m_scroll = nullptr;
    QPushButton *m_save = nullptr;
    bool m_refreshing = false;
};

} // namespace designer::shell

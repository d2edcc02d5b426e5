#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

class QAbstractItemView;
class QFrame;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace controls {

// The editable drop-down box inside the bordered combo box: a text box and
// an arrow, with a list of items that opens below it. The list's window is
// made when it first opens, so a page of boxes whose lists nobody opens
// costs little more than their text boxes.
//
// It answers the part of an editable QComboBox's interface the control
// uses: the keys go to the box, which hands them to its text; Up and Down
// pick the previous or next item, F4 and Alt+Down open the list.
class InnerCombo : public QWidget {
    Q_OBJECT
public:
    explicit InnerCombo(QWidget *parent = nullptr);
    ~InnerCombo() override;

    // The first item of an empty list becomes the current one.
    void addItem(const QString &text);
    // Appends the item and leaves the current item and the text alone.
    void appendItem(const QString &text);
    void clear();
    int count() const { return int(m_items.size()); }
    QString itemText(int index) const;
    void setItemText(int index, const QString &text);
    QVariant itemData(int index) const;
    void setItemData(int index, const QVariant &value);
    // -1 for none. Choosing another item shows its text; choosing the
    // current one again leaves the text as it is.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QString currentText() const;
    void setEditText(const QString &text);
    QLineEdit *lineEdit() const { return m_edit; }
    // The first item whose text is text (MatchExactly) or begins with it
    // (MatchStartsWith), ignoring letter case unless MatchCaseSensitive.
    int findText(const QString &text, Qt::MatchFlags flags = Qt::MatchExactly | Qt::MatchCaseSensitive) const;

    void showPopup();
    void hidePopup();
    bool popupShown() const;
    // The list; made on first use.
    QAbstractItemView *view();

    // The height an editable box takes for its font now, or would take
    // for another font.
    int FittingHeight() const { return FittingHeight(font()); }
    int FittingHeight(const QFont &font) const;
    QSize sizeHint() const override;

signals:
    // Before the list opens.
    void PopupOpening();
    void editTextChanged(const QString &text);
    // An item was picked, from the list or with Up and Down.
    void activated(int index);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    struct Item {
        QString text;
        QVariant data;
    };
    void MakeList();
    void FillList();
    void Pick(int index);
    void Step(int by);
    QRect ArrowRect() const;
    void LayOutText();

    QLineEdit *m_edit;
    std::vector<Item> m_items;
    int m_current = -1;
    QPointer<QFrame> m_popup;
    QListWidget *m_list = nullptr;
};

} // namespace controls

#pragma once

#include "recordstore/RecordPage.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPointer>

#include <map>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace engine {

class Form2;

// The main window's record page as the record store and the formula engine
// reach it: the boxes, labels and pictures of Form2's control arrays.
// Objects a design does not place have no element; reading them gives
// nothing and writing them does nothing.
class Form2Page : public recordstore::RecordPage {
public:
    explicit Form2Page(Form2 &form);

    QString fieldText(int i) const override;
    void setFieldText(int i, const QString &text) override;
    int fieldMaxLength(int i) const override;
    void setFieldLocked(int i, bool locked) override;
    void setFieldTabIndex(int i, int tab) override;

    QString comboText(int i) const override;
    void setComboText(int i, const QString &text) override;
    int comboMaxLength(int i) const override;
    void setComboLocked(int i, bool locked) override;
    void setComboTabIndex(int i, int tab) override;

    QString memoText(int i) const override;
    void setMemoText(int i, const QString &text) override;
    int memoMaxLength(int i) const override;
    void setMemoLocked(int i, bool locked) override;
    void setMemoTabIndex(int i, int tab) override;

    int checkValue(int i) const override;
    void setCheckValue(int i, int value) override;
    int checkAppearance(int i) const override;
    void setCheckEnabled(int i, bool enabled) override;
    void setCheckTabIndex(int i, int tab) override;

    void setPictureFile(int i, const QString &path) override;
    void setPictureImage(int i, const QImage &image) override;
    QImage pictureImage(int i) const override;
    void setPictureEnabled(int i, bool enabled) override;

    QString labelCaption(int i) const override;
    void setLabelCaption(int i, const QString &caption) override;

    QString recordNumberText() const override;
    void setRecordNumberText(const QString &text) override;

    int flowLabelUBound() const override;
    recordstore::FlowLabelItem flowLabel(int i) const override;
    void setFlowLabel(int i, const recordstore::FlowLabelItem &item) override;
    int flowPictureUBound() const override;
    recordstore::FlowPictureItem flowPicture(int i) const override;
    void setFlowPicture(int i, const recordstore::FlowPictureItem &item) override;
    void hideFlowEditors() override;
    void stackFlowItems() override;

    void setDataCommandsEnabled(bool enabled) override;
    void setWriteCommandsShown(bool shown) override;
    QString windowCaption() const override;
    void yieldToEvents() override;
    void showNoRecord() override;
    void holdValues() override;
    void releaseValues() override;

    // Chains the value boxes in the tab order the store gave them.
    void applyTabOrder();

private:
    void setTab(QWidget *w, int tab);
    struct Held;
    void showHeldValues(const Held &held);
    // Values by element index, as a held page keeps them: every box of a
    // record is given its value once per record, so finding one is an index.
    template <typename T> class Indexed {
    public:
        T &operator[](int i)
        {
            if (size_t(i) >= m_values.size())
                m_values.resize(size_t(i) + 1);
            std::optional<T> &value = m_values[size_t(i)];
            if (!value)
                value.emplace();
            return *value;
        }
        const T *find(int i) const
        {
            return i >= 0 && size_t(i) < m_values.size() && m_values[size_t(i)] ? &*m_values[size_t(i)] : nullptr;
        }
        void erase(int i)
        {
            if (i >= 0 && size_t(i) < m_values.size())
                m_values[size_t(i)].reset();
        }
        // Calls f(index, value) for each value given, in index order.
        template <typename F> void forEach(F f) const
        {
            for (size_t i = 0; i < m_values.size(); ++i)
                if (m_values[i])
                    f(int(i), *m_values[i]);
        }

    private:
        std::vector<std::optional<T>> m_values;
    };

    // The value given to element i while the page is held; none when it is
    // not held or nothing was given.
    template <typename T> const T *heldValue(const Indexed<T> &values, int i) const
    {
        return m_holds ? values.find(i) : nullptr;
    }

    // The values given while the page is held, by index; an entry not set
    // reads the widget.
    struct Held {
        Indexed<QString> fields, combos, memos, pictures, labels;
        Indexed<QImage> images; // shown in place of a picture's file
        Indexed<int> checks;
        std::optional<QString> recordNumber;
    };

    Form2 &m_form;
    std::map<int, QPointer<QWidget>> m_tabOrder;
    bool m_tabOrderPending = false;
    // Commands hidden while writing is not allowed, with the visibility the
    // application gave them.
    QHash<QAction *, bool> m_designedVisible;
    bool m_writeHidden = false;
    int m_holds = 0;
    Held m_held;
    // When a held page last showed its values while events ran.
    QElapsedTimer m_heldShown;
    static constexpr qint64 HeldShownEvery = 200; // ms
};

} // namespace engine

#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <vector>

namespace platform {

// A control array: element 0 is the hidden template placed on the window;
// Load(i) makes element i from it, Unload(i) removes it again. Elements are
// children of the template's parent, so the window owns them.
template <typename T> class ControlArray {
public:
    // Makes a new element from the template; the default makes a T with the
    // template's parent and copies its geometry, font, palette and flags.
    using Cloner = std::function<T *(const T &templ)>;

    explicit ControlArray(T *templ = nullptr, Cloner cloner = {}) { setTemplate(templ, std::move(cloner)); }

    void setTemplate(T *templ, Cloner cloner = {})
    {
        m_items.assign(1, QPointer<T>(templ));
        m_cloner = cloner ? std::move(cloner) : Cloner(&defaultClone);
    }

    T *templ() const { return m_items.empty() ? nullptr : m_items[0].data(); }

    // The maker of new elements; a window that wires each new element's
    // events wraps it, keeping the elements already loaded.
    const Cloner &cloner() const { return m_cloner; }
    void setCloner(Cloner cloner) { m_cloner = cloner ? std::move(cloner) : Cloner(&defaultClone); }

    // Loads element i (i >= 1) from the template, hidden. Loading an index
    // that is already loaded is an error, as it is for the system's arrays.
    T *Load(int i) { return Load(i, m_cloner); }

    // Loads element i made by make from the template in place of the
    // array's own maker: for a caller that gives the new element settings
    // of its own at once rather than the template's first.
    T *Load(int i, const Cloner &make)
    {
        if (i < 1 || !templ())
            throw std::out_of_range("control array: bad index to load");
        if (size_t(i) >= m_items.size())
            m_items.resize(size_t(i) + 1);
        if (m_items[size_t(i)])
            throw std::logic_error("control array: element already loaded");
        T *element = make(*templ());
        element->setVisible(false);
        m_items[size_t(i)] = element;
        return element;
    }

    // Removes element i; the template cannot be unloaded.
    void Unload(int i)
    {
        if (i < 1 || size_t(i) >= m_items.size() || !m_items[size_t(i)])
            return;
        delete m_items[size_t(i)].data();
        m_items[size_t(i)] = nullptr;
        while (m_items.size() > 1 && !m_items.back())
            m_items.pop_back();
    }

    bool exists(int i) const { return i >= 0 && size_t(i) < m_items.size() && m_items[size_t(i)]; }
    T *at(int i) const { return exists(i) ? m_items[size_t(i)].data() : nullptr; }
    T *operator[](int i) const
    {
        if (!exists(i))
            throw std::out_of_range("control array: element not loaded");
        return m_items[size_t(i)].data();
    }
    // The highest loaded index (0 when only the template is there).
    int UBound() const
    {
        for (size_t i = m_items.size(); i-- > 1;)
            if (m_items[i])
                return int(i);
        return 0;
    }

private:
    static T *defaultClone(const T &templ)
    {
        T *e = new T(templ.parentWidget());
        e->setGeometry(templ.geometry());
        // A font or palette the template was given; what it inherits the
        // copy inherits from the same parent.
        if (templ.testAttribute(Qt::WA_SetFont))
            e->setFont(templ.font());
        if (templ.testAttribute(Qt::WA_SetPalette))
            e->setPalette(templ.palette());
        e->setEnabled(templ.isEnabled());
        e->setAutoFillBackground(templ.autoFillBackground());
        e->setToolTip(templ.toolTip());
        return e;
    }

    std::vector<QPointer<T>> m_items;
    Cloner m_cloner;
};

} // namespace platform

#pragma once

// The peer of the benchmarks that show many objects: a plain Qt window
// holding the same widgets as a definition's objects (line edits, combo
// boxes with their lists, text edits, check boxes and labels at their
// places), a page widget for each page, the first shown.

#include "definition/AppDefinition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

#include <memory>
#include <vector>

namespace bench {

constexpr int PlainPageCount = 5;

inline int Pixels(float twips) { return int(twips / 15); }

// The peer: a plain window holding the design's widgets, a page widget
// for each page, the first shown.
inline std::unique_ptr<QWidget> PlainWindow(const definition::AppDefinition &d)
{
    auto window = std::make_unique<QWidget>();
    window->resize(Pixels(d.Menus.WindowWidth), Pixels(d.Menus.WindowHeight));
    std::vector<QWidget *> pages;
    for (int p = 0; p < PlainPageCount; ++p) {
        pages.push_back(new QWidget(window.get()));
        pages.back()->setGeometry(0, 0, Pixels(d.Header.PageWidth), Pixels(d.Header.PageHeight));
        pages.back()->setVisible(p == 0);
    }
    const auto page = [&](int p) { return pages[size_t(qBound(0, p, PlainPageCount - 1))]; };
    for (const definition::Label &l : d.Labels) {
        auto *w = new QLabel(l.Caption, page(l.Page));
        w->move(Pixels(l.Left), Pixels(l.Top));
    }
    for (const definition::FieldBox &f : d.FieldBoxes) {
        auto *w = new QLineEdit(page(f.Page));
        w->setGeometry(Pixels(f.Left), Pixels(f.Top), Pixels(f.Width), Pixels(f.Height));
    }
    for (const definition::ComboBox &c : d.ComboBoxes) {
        auto *w = new QComboBox(page(c.Page));
        w->setEditable(true);
        for (const QString &item : c.Items)
            w->addItem(item);
        w->setGeometry(Pixels(c.Left), Pixels(c.Top), Pixels(c.Width), 21);
    }
    for (const definition::MemoBox &m : d.MemoBoxes) {
        auto *w = new QTextEdit(page(m.Page));
        w->setGeometry(Pixels(m.Left), Pixels(m.Top), Pixels(m.Width), Pixels(m.Height));
    }
    for (const definition::CheckBox &c : d.CheckBoxes) {
        auto *w = new QCheckBox(page(c.Page));
        w->move(Pixels(c.Left), Pixels(c.Top));
    }
    return window;
}

// Shows page p of a window PlainWindow made, the others hidden.
inline void ShowPlainPage(QWidget &window, int p)
{
    const QList<QWidget *> pages = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < pages.size(); ++i)
        pages[i]->setVisible(i == p);
}

} // namespace bench

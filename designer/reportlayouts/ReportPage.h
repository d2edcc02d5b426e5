#pragma once

#include "controls/DrawingLayer.h"
#include "designer/model/ReportModel.h"

#include <QWidget>

#include <vector>

namespace designer::reportlayouts {

// A report's page (`Picture1`) as a view of the report: one child widget
// per shape, grab handle, line, picture and label, the two line-end
// handles and the area frame, over a white page whose drawing layer holds
// the red copies of the visible lines.
class ReportPage : public QWidget {
    Q_OBJECT
public:
    ReportPage(Report &report, QWidget *parent = nullptr);

    // Makes the child widgets anew from the report, stacked as NewZ
    // stacks them; with restack the line layer is drawn anew too, without
    // it the layer keeps what it holds.
    void Rebuild(bool restack = true);
    // Shows another report (or the same one moved in memory) and rebuilds.
    void Rebind(Report &report);
    const Report &Shown() const { return *m_report; }

    // Restacks the page: shapes, lines, pictures, labels, the line ends
    // and the area frame, bottom to top, and draws every visible line in
    // pure red into the drawing layer.
    void NewZ();
    // Lets the grab handles, pictures and labels take the mouse, or pass
    // it to the page under them.
    void En(bool enabled);

    controls::DrawingLayer &Layer() { return m_layer; }

    // The widgets in their array order, for whoever handles their events.
    const std::vector<QWidget *> &ShapeViews() const { return m_shapes; }
    const std::vector<QWidget *> &ShapeButtons() const { return m_handles; }
    const std::vector<QWidget *> &LineViews() const { return m_lines; }
    const std::vector<QWidget *> &PictureViews() const { return m_pictures; }
    const std::vector<QWidget *> &LabelViews() const { return m_labels; }
    QWidget *Linend(int i) const { return m_ends[std::size_t(i)]; }
    QWidget *UserSel() const { return m_userSel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Clear();
    void ApplyEnabled();

    Report *m_report;
    controls::DrawingLayer m_layer;
    std::vector<QWidget *> m_shapes, m_handles, m_lines, m_pictures, m_labels;
    std::array<QWidget *, 2> m_ends{};
    QWidget *m_userSel = nullptr;
};

} // namespace designer::reportlayouts

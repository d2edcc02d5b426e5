/*
 * Builds a small design with one report, placing field 12 at a fixed rectangle, and owns the
 * report windows over it, so each test starts from the same page. Press and Release keep the held
 * button, which Move then reports, so a drag reaches the report page as the window system would
 * deliver it. Choose picks an entry in the window's field box by its text. SavedAndOpened
 * round-trips a design through a file in a temporary folder.
 */
#pragma once

#include "ReportTestDesign.h"

#include "designer/designfile/DesignFile.h"
#include "designer/reportdesigner/ReportWindows.h"
#include "designer/reportlayouts/ReportPage.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace reporttest {

// A design with one report and the report windows over it.
struct Fixture {
    Fixture()
    {
        reporttest::PlaceField(design, 12, 0, "Amount");
        design.nameing[12].Place = designer::Rect{0, 0, 120, 21};
        design.Checkbox.ObjectCount = 0;
        designer::AddReport(design, "Report");
        // Every text shows as "T" and its number, so tests match entries such as "T121 F0012"
        // without loading a language file.
        windows.Texts().LangText = [](int n) { return QStringLiteral("T%1").arg(n); };
    }
    designer::reportdesigner::ReportWindow &window()
    {
        designer::reportdesigner::ReportWindow &w = windows.Window(0);
        // Measuring is fixed on each fetch so that label sizes do not depend on installed fonts; a
        // test that sets its own Measure must not fetch the window again afterwards.
        w.Measure = reporttest::FixedMeasure;
        return w;
    }
    designer::Report &report() { return design.ReportDesigners[0]; }
    designer::reportdesigner::ReportDesk &desk() { return windows.Desk(); }
    QWidget *page() { return window().Picture1(); }
    // Mouse events sent to the page as the window system delivers them.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), page()->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(page(), &e);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Recorded before sending so that Move events during the drag carry the pressed button.
        held = button;
        Send(QEvent::MouseButtonPress, at, button, button);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        held = Qt::NoButton;
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void Move(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void DoubleClick(QPoint at)
    {
        Press(at);
        Release(at);
        // Qt delivers a double click as press, release, double-click press, release, the third
        // event taking the place of a second press.
        Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Release(at);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(at, button);
        Release(at, button);
    }
    // A left-button drag through the points, released at the last.
    void Drag(std::initializer_list<QPoint> points)
    {
        const QPoint *p = points.begin();
        Press(*p);
        for (++p; p != points.end(); ++p)
            Move(*p);
        Release(*(points.end() - 1));
    }
    int Entry(const QString &text)
    {
        QComboBox *box = window().Fieldnumber();
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i) == text)
                return i;
        return -1;
    }
    void Choose(const QString &text)
    {
        const int item = Entry(text);
        ASSERT_GE(item, 0) << text.toStdString();
        QComboBox *box = window().Fieldnumber();
        box->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so it is
        // emitted here to run the window's handler.
        emit box->activated(item);
    }

    Qt::MouseButtons held;
    designer::Design design;
    designer::DesignerState state;
    // Declared last because members initialize in declaration order, and the windows are built
    // over the design and state, which must exist first.
    designer::reportdesigner::ReportWindows windows{design, state, designer::reportdesigner::ReportTexts{}};
};

// The design saved to a file in dir and read back as the designer opens
// it; nothing when it cannot be read.
inline std::optional<designer::Design> SavedAndOpened(designer::Design &design, const testsupport::TempDir &dir)
{
    // Saves to d.vmf, then opens into a fresh design with its picture and designer folders inside
    // dir; Show drops every message, so no dialog blocks the test.
    designer::designfile::SaveParameters save;
    const QString path = dir.file(QStringLiteral("d.vmf"));
    save.ProjectPath = path;
    testsupport::WriteAll(path, designer::designfile::Savefile(design, save));
    designer::designfile::OpenParameters open;
    open.ProjectPath = path;
    open.PicTemp = dir.file(QStringLiteral("PicTemp"));
    open.DesignerFolder = dir.path();
    open.Show = [](const designer::designfile::DesignMessage &) {};
    return designer::designfile::opendata(designer::Design(), open).Opened;
}

} // namespace reporttest

#include "engine/recordpage/FullView.h"
#include "platform/Printer.h"
#include "tests/support/TestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QMenuBar>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using engine::FitPicture;

// The picture sits in the middle below the menu bar, as it sits in its field.
TEST(PictureViewer, FittingBelowTheMenuBar)
{
    struct Case { QSize picture, inner; QRect place; };
    const Case cases[] = {
        {{200, 100}, {200, 80}, {20, 0, 160, 80}},   // shrunk for the menu bar, centred across
        {{400, 100}, {200, 80}, {0, 15, 200, 50}},   // shrunk to the width only, centred down
        {{400, 400}, {200, 80}, {60, 0, 80, 80}},    // to the width, then the height
        {{100, 50}, {200, 180}, {50, 65, 100, 50}},  // fits as it is
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitPicture(c.picture, c.inner), c.place) << c.picture.width() << "x" << c.picture.height();
}

TEST(PictureViewer, DraggingMovesTheWindow)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::green);
    engine::FullView view;
    view.showPicture(picture);
    EXPECT_EQ(view.size(), QSize(120, 90));
    EXPECT_EQ(view.rImage->y(), view.menuBar->height());
    const QPoint start = view.pos();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.pos(), start + QPoint(40, 0));
}

// A picture larger than the screen: the window takes the screen's room and
// the picture keeps its proportions in it.
TEST(PictureViewer, APictureLargerThanTheScreenKeepsItsProportions)
{
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    engine::FullView view;
    view.showPicture(picture);
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_TRUE(room.expandedTo(view.size()) == room) << view.width() << "x" << view.height();
    const QSize shown = view.rImage->size();
    EXPECT_NEAR(double(shown.width()) / shown.height(), 1.5, 0.02);
}

// The picture shows in its own colours and the menu reads over the black
// window.
TEST(PictureViewer, ThePictureIsNotGreyedAndTheMenuIsReadable)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    engine::FullView view;
    view.showPicture(picture);
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(view.rImage->geometry().center())), QColor(0, 200, 0));

    const QRect bar = view.menuBar->geometry();
    QSet<QRgb> colours;
    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            colours.insert(shot.pixel(x, y));
    EXPECT_FALSE(colours.contains(qRgb(0, 0, 0)) && colours.size() < 3) << "black on black";
    const QPalette p = view.menuBar->palette();
    EXPECT_GT(qAbs(qGray(p.color(QPalette::Window).rgb()) - qGray(p.color(QPalette::ButtonText).rgb())), 100);
    EXPECT_NE(p.color(QPalette::Window), QColor(Qt::black));
}

TEST(PictureViewer, PrintsAtOwnSizeOrScaledToThePage)
{
    testsupport::TempDir dir;
    for (int width : {300, 3000}) {
        const QString pdf = dir.file(QString("print%1.pdf").arg(width));
        platform::Printer::SetPdfOutputForTesting(pdf);
        QImage picture(width, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        engine::FullView view;
        view.showPicture(picture);
        view.PrintPicture_Click();
        EXPECT_TRUE(testsupport::ReadAll(pdf).startsWith("%PDF")) << width;
    }
    platform::Printer::SetPdfOutputForTesting({});
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The signal timeline in the real window, offscreen: ten minutes of the simulated box's console
// replayed with its timing draw the line, the drop markers and the tip under the pointer.
#include "ConsoleScript.h"
#include "SessionFixture.h"
#include "common/Strings.h"
#include "firmware/FirmwareFlasher.h"
#include "shell/AppWindow.h"
#include "status/SignalTimelineModel.h"
#include "status/StatusCards.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

// Whether a pixel of the image within a pixel of `at` leans towards `colour` (blue, or orange)
// more than anything behind the line does: a one-pixel line is blended with what it crosses.
bool drawnNear(const QImage &image, QPointF at, const QColor &colour)
{
    const auto lean = [](const QColor &c) { return c.blue() - c.red(); };
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = image.pixelColor(qRound(at.x()) + dx, qRound(at.y()) + dy);
            if (lean(colour) > 0 ? lean(c) > 50 : lean(c) < -80)
                return true;
        }
    }
    return false;
}

} // namespace

class TestTimelineWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsAReplayedConsole();
};

void TestTimelineWindow::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestTimelineWindow::drawsAReplayedConsole()
{
    SessionFixture fixture;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    FirmwareFlasher flasher(*session);
    QQmlApplicationEngine engine;
    qunsetenv("KITEWELL_PAGE");
    QQuickWindow *window = AppWindow::open(engine, session.get(), &flasher);
    QVERIFY(window);
    window->resize(window->minimumSize());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    auto *timeline = window->findChild<QQuickItem *>("signalTimeline");
    QVERIFY(timeline);
    auto *model = timeline->property("model").value<SignalTimelineModel *>();
    QVERIFY(model);
    model->setClock(clock.function());
    model->setTimings(std::chrono::milliseconds(10), std::chrono::hours(1));
    QVERIFY(window->findChild<QQuickItem *>("timelineEmpty")->isVisible());
    QVERIFY(!window->findChild<QQuickItem *>("timelineChart")->isVisible());

    // The simulated box's own console, a line every two seconds for ten minutes.
    const BoxProfile box;
    for (quint64 n = 0; n < 300; ++n) {
        clock.advance(2000);
        session->receive((ConsoleScript::chatterLine(n, box, qint64(n) * 2000) + u'\n').toUtf8());
    }
    const WifiTimeline &series = session->state().timeline;
    QVERIFY(series.readings.size() > 30);
    QVERIFY(series.drops.size() > 60);
    QTRY_VERIFY(window->findChild<QQuickItem *>("timelineChart")->isVisible());
    QTRY_VERIFY(model->frame().to >= clock.now.toMSecsSinceEpoch());
    QVERIFY(!window->findChild<QQuickItem *>("timelineEmpty")->isVisible());

    auto *plot = window->findChild<QQuickItem *>("timelinePlot");
    QVERIFY(plot);
    // Laid out at the window's next frame, at the page's full width.
    QTRY_VERIFY(plot->width() > 600);
    QCOMPARE(model->plotSize(), plot->size());
    const TimelineFrame &frame = model->frame();
    QVERIFY(!frame.line.isEmpty());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage image = window->grabWindow();

    // Every point of the line that no drop marker covers is drawn in the line's colour.
    const QColor lineColour = timeline->property("lineColor").value<QColor>();
    const QColor dropColour = timeline->property("dropColor").value<QColor>();
    int checked = 0;
    for (const QPolygonF &part : frame.line) {
        for (const QPointF &point : part) {
            const bool covered =
                std::any_of(frame.drops.cbegin(), frame.drops.cend(), [&](const QPolygonF &m) {
                    return m.boundingRect().adjusted(-3, -3, 3, 3).contains(point);
                });
            if (covered)
                continue;
            ++checked;
            QVERIFY2(drawnNear(image, plot->mapToScene(point), lineColour),
                     qPrintable(QString("line point %1,%2").arg(point.x()).arg(point.y())));
        }
    }
    QVERIFY(checked > 10);

    // The first drop that gave no signal: its marker hangs from the top edge.
    const auto drop = std::find_if(series.drops.cbegin(), series.drops.cend(),
                                   [](const WifiTimeline::Drop &d) { return !d.rssi; });
    QVERIFY(drop != series.drops.cend());
    const QPointF marker(frame.x(drop->at), TimelineLayout::markerSize / 2);
    QVERIFY(drawnNear(image, plot->mapToScene(marker), dropColour));

    // Hovering the marker shows the drop's time, code and reason in words.
    QTest::mouseMove(window, plot->mapToScene(marker).toPoint());
    auto *tip = window->findChild<QQuickItem *>("timelineTip");
    QTRY_VERIFY(tip->isVisible());
    const QString expected =
        "Wi-Fi drop · " +
        TimeText::timeOfDay(QDateTime::fromMSecsSinceEpoch(drop->at, Qt::LocalTime)) + " · " +
        QString::number(drop->reason) + ' ' + drop->reasonName + '\n' +
        Strings::text(ConsoleParser::wifiReasonKey(drop->reason));
    QCOMPARE(window->findChild<QQuickItem *>("timelineTipText")->property("text").toString(),
             expected);
    // The tip stays inside the chart.
    const QRectF tipRect = tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height()));
    auto *chart = window->findChild<QQuickItem *>("timelineChart");
    QVERIFY(chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height())).contains(tipRect));

    // Off the plot, the tip goes.
    QTest::mouseMove(window, QPoint(5, 5));
    QTRY_VERIFY(!tip->isVisible());
}

QTEST_MAIN(TestTimelineWindow)
#include "tst_timelinewindow.moc"

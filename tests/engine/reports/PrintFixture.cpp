/*
 * Starts the sample application on screen and wires its own OutputCommands to the recording
 * printer, then fills and moves through records using the real record store. open must run before
 * the other helpers, because it creates output. WhenShown polls every 10 ms through the event
 * loop, so it can only fire while a dialog's own loop is running.
 */
#include "tests/engine/reports/PrintFixture.h"

#include "engine/recordpage/Form2Page.h"
#include "recordstore/RecordStore.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

namespace reportstest {

std::unique_ptr<engine::Engine> SampleOutput::open(const definition::AppDefinition &d)
{
    auto e = start(d);
    if (!e)
        return e;
    e->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&e->window()));
    QCoreApplication::processEvents();
    // Created only once the window is exposed, and it draws on the recording surface, not on the
    // engine's printer.
    output = std::make_unique<reports::OutputCommands>(e->window(), printer);
    // The document expander is borrowed from the engine, so templates expand as they do in the
    // application itself.
    output->ExpandDocument = e->output().ExpandDocument;
    output->Connect();
    // Messages from startup are cleared so that tests count only their own.
    messages.shown.clear();
    return e;
}

void SampleOutput::fillTo(engine::Engine &e, int count)
{
    recordstore::RecordStore &store = e.store();
    // The first record is locked before its field is written and saved.
    store.LockRecord();
    e.page().setFieldText(Name, QStringLiteral("Name 1"));
    ASSERT_TRUE(store.SaveRecord());
    while (store.state().RecordCount < count) {
        ASSERT_TRUE(store.NewRecord());
        e.page().setFieldText(Name, QStringLiteral("Name %1").arg(store.state().CurrentRecord));
        ASSERT_TRUE(store.SaveRecord());
    }
}

void SampleOutput::show(engine::Engine &e, int record)
{
    e.store().state().CurrentRecord = record;
    e.store().LoadRecord();
}

void WhenShown(QDialog &dialog, std::function<void()> what)
{
    // The timer is parented to the dialog, so Qt drops the callback if the dialog is destroyed; if
    // the dialog is not showing yet, the check is scheduled again.
    QTimer::singleShot(10, &dialog, [&dialog, what] {
        if (dialog.isVisible())
            what();
        else
            WhenShown(dialog, what);
    });
}

QStringList SampleOutput::printedNames() const
{
    QStringList names;
    for (const QString &text : printer.texts())
        if (text.startsWith(QLatin1String("Name ")))
            names.append(text.mid(5));
    return names;
}

} // namespace reportstest

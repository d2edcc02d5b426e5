#pragma once

#include <QApplication>

namespace engine {

// The engine's application object. Every handler reports its own file and
// lock failures with their messages and leaves the record as it was; a
// failure that still leaves a handler is reported here, where the event was
// delivered, and the program goes on instead of ending.
class EngineApplication : public QApplication {
public:
    EngineApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace engine

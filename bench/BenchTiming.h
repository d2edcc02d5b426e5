#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace bench {

// The best of three rounds of run, in milliseconds.
inline double Best(const std::function<void()> &run)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace bench

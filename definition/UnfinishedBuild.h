#pragma once

#include <QString>

namespace definition {

// A build that carries records or settings over to a rebuilt program keeps
// a record of itself beside the program, hidden, from before its first
// step until its last is done: what the program, its data file and its
// settings file were before it. A build cut short leaves it standing, so
// the next build finishes the work from what things really were, and the
// program, started meanwhile, knows that it and its files may not fit
// one another yet. Its content is the builder's alone.
QString UnfinishedBuildPath(const QString &program);
bool BuildUnfinished(const QString &program);

} // namespace definition

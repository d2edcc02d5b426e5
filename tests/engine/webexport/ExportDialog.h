#pragma once

#include "engine/exchange/mailopen.h"
#include "engine/recordpage/Form2.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Runs command and answers the engine's file dialog once the command has
// it up (work done before it may let events run); false when no dialog
// came.
inline bool AnswerFileDialog(const std::function<void()> &command,
                             const std::function<void(engine::mailopen &)> &answer)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<engine::mailopen *>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        answer(*dialog);
    });
    poll.start();
    command();
    return answered;
}

// Runs the Export command, answering its dialog with the pattern and name.
inline void ExportThroughDialog(engine::Form2 &w, const QString &pattern, const QString &name)
{
    EXPECT_TRUE(AnswerFileDialog([&] { w.RunExport(nullptr); },
                                 [&](engine::mailopen &dialog) {
                                     dialog.Combo1->setCurrentIndex(dialog.Combo1->findText(pattern));
                                     dialog.Combo1_Click();
                                     dialog.txtSearchSpec->setText(name);
                                     dialog.Command1_1->click();
                                 }));
}

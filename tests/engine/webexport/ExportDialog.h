#pragma once

#include "engine/exchange/mailopen.h"
#include "engine/recordpage/Form2.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// Runs the Export command, answering its dialog with the pattern and name.
inline void ExportThroughDialog(engine::Form2 &w, const QString &pattern, const QString &name)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<engine::mailopen *>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        dialog->Combo1->setCurrentIndex(dialog->Combo1->findText(pattern));
        dialog->Combo1_Click();
        dialog->txtSearchSpec->setText(name);
        dialog->Command1_1->click();
    });
    poll.start();
    w.RunExport(nullptr);
    EXPECT_TRUE(answered);
}

/*
 * Stands in for the canvas's dialogs by adding one text to Requests for each call, in call order,
 * and showing nothing. Calls that take an index format it into their text through Note. For
 * example, FillFieldDialog(3) followed by ShowFieldDialog() leaves "field dialog at 3" and then
 * "field dialog". PictureDialogVisible always answers false.
 */
#pragma once

#include "designer/canvas/SelectionBar.h"

#include <QStringList>

namespace designer::shell {

// The canvas's dialogs while the designer has none of them: each request
// is kept in order and nothing is shown.
class RecordedDialogs : public CanvasDialogsPort {
public:
    void FillFieldDialog(int i) override { Note(QStringLiteral("field dialog at %1"), i); }
    void ShowFieldDialog() override { Requests << QStringLiteral("field dialog"); }
    void ShowQuickScript() override { Requests << QStringLiteral("quick script"); }
    void FillButtonWindow(int i) override { Note(QStringLiteral("fill button %1"), i); }
    void ShowButtonWindow() override { Requests << QStringLiteral("button window"); }
    bool PictureDialogVisible() const override { return false; }
    void ShowPictureDialog(int i) override { Note(QStringLiteral("picture dialog %1"), i); }
    void PointShapeDialog(int i) override { Note(QStringLiteral("shape dialog at %1"), i); }
    void ShowShapeDialog() override { Requests << QStringLiteral("shape dialog"); }
    void ShowScriptEditor(int i) override { Note(QStringLiteral("script editor %1"), i); }
    void FillLabelDialog(int i) override { Note(QStringLiteral("label dialog at %1"), i); }
    void ShowLabelDialog() override { Requests << QStringLiteral("label dialog"); }
    void TargetMemoDialog(int i) override { Note(QStringLiteral("memo dialog at %1"), i); }
    void ShowMemoDialog() override { Requests << QStringLiteral("memo dialog"); }

    // Public and never cleared by this class: it keeps growing until its owner empties it.
    QStringList Requests;

private:
    // what must hold one %1 placeholder for the index.
    void Note(const QString &what, int i) { Requests << what.arg(i); }
};

} // namespace designer::shell

#pragma once

#include "designer/shell/ShellContext.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace designer::shell {

class Form1;
class Form20;
class TemplateWin;

// The main window's commands that open a window or try a template: Edit >
// Common Labels, Help > Tutorials... and the Test Script menu's entries.
class MainCommands : public QObject {
    Q_OBJECT
public:
    MainCommands(ShellContext &context, Form1 &form1, QObject *parent = nullptr);
    ~MainCommands() override;

    // Connects the menu entries.
    void Wire();

    void comlabs_Click();
    void Tutorials_Click();
    void TestTemplate_Click(int i);

    // The windows while they are loaded.
    Form20 *CommonLabelsWindow() const;
    TemplateWin *ExamplesWindow() const;

    // Reads a design file in place of the current design; true when read.
    std::function<bool(const QString &path)> ReadDesign;
    // After an example was opened from the examples window.
    std::function<void(const QString &path)> ExampleOpened;
    // The text typed into memo box n on the canvas.
    std::function<QString(int n)> MemoText;

private:
    ShellContext &m_context;
    Form1 &m_form1;
    QPointer<Form20> m_form20;
    LanguageState m_labelsBefore;
    QPointer<TemplateWin> m_templateWin;
};

} // namespace designer::shell

#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QListWidget;
class QListWidgetItem;

namespace designer::shell {

// Help > Tutorials...: a small tool window listing the example designs
// shipped in "Examples" beside the designer. A click opens one in place of
// the design on the canvas. The window keeps its place per user.
class TemplateWin : public QWidget {
    Q_OBJECT
public:
    // examplesFolder: where the example designs lie (may not exist).
    TemplateWin(QString examplesFolder, QWidget *owner);
    ~TemplateWin() override;

    // Opens the example design at path; true when it was read.
    std::function<bool(const QString &path)> OpenExample;
    // Asked before an example takes the place of the design on the canvas;
    // false keeps that design.
    std::function<bool()> MayLeaveDesign;

    void TemplateFile_Click(QListWidgetItem *item);
    QListWidget *TemplateFile() const { return m_list; }

    // The stored place, twips; the settings' application and keys.
    static constexpr int DefaultLeft = 240;
    static constexpr int DefaultTop = 2300;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();

    QString m_folder;
    QListWidget *m_list = nullptr;
};

// The folder of the example designs beside the designer: "Examples", or
// the folder of that name in another case when only such a one exists.
QString ExamplesFolder(const QString &programFolder);

} // namespace designer::shell

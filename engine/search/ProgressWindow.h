#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace search {
struct SearchState;
}

namespace engine {

// The progress bar's full width in twips.
constexpr double ProgressBarTwips = 3015;

// The progress window: a bar, its percentage written twice (in the normal
// colour on the empty bar, in the contrasting colour on the filled part)
// and Cancel. It runs nothing itself: the operation that uses it moves the
// bar and writes the percentage; Cancel only sets StopFlag.
class Form4 : public QDialog {
    Q_OBJECT
public:
    Form4(search::SearchState &state, QWidget *owner);

    QWidget *shape1;               // the empty bar
    QWidget *Shape2;               // the filled part, inside shape1
    std::array<QLabel *, 2> Label1{}; // the percentage: 0 on the bar, 1 on the filled part
    QPushButton *Command1;         // Cancel

    // The filled part's width, 0 to 3015 twips.
    void setBarWidth(double twips);
    double barWidth() const { return m_barTwips; }
    // Label1(0)'s caption: Label1(1) takes the same text, and pending events
    // run once, so every update repaints and lets Cancel be pressed.
    void setPercent(const QString &text);
    QString percent() const;

    // Cancel: StopFlag := 1, and the window is unloaded.
    void Command1_Click();
    // Cancel's caption and the window's font.
    void setLook(const QString &cancelCaption, const QString &fontName);

    // The width in pixels of text in the window's own font ("Arial" 8.25
    // bold); the window need not be shown.
    int TextWidthPixels(const QString &text) const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    search::SearchState &S;
    double m_barTwips = 0;
};

// The engine's one progress window and the protocol every long operation
// follows with it: Begin (StopFlag := 0, title, shown over the main window,
// empty bar), Step at every n-th step (bar, percentage, false once StopFlag
// is 1), End (hidden, or unloaded). The window is loaded by its first use
// and stays loaded while only hidden; Cancel unloads it and the next use
// loads it again.
class ProgressWindow {
public:
    explicit ProgressWindow(search::SearchState &state) : S(state) {}
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;
    ~ProgressWindow();

    // The main window that owns it, and the texts of the application.
    void setOwner(QWidget *mainWindow) { m_owner = mainWindow; }
    void setLook(const QString &cancelCaption, const QString &fontName);

    // The window, loaded (hidden) when it is not.
    Form4 &form();
    // Nullptr while unloaded.
    Form4 *loaded() const { return m_form; }
    bool isVisible() const;

    // The main window was activated: a visible progress window is shown
    // again in front of it.
    void MainWindowActivated();

    // Starts an operation of the given number of steps; returns the bar's
    // width per step (3015 / steps, 0 when there are none).
    double Begin(const QString &title, double steps);
    void SetTitle(const QString &title);
    // At a progress step: the bar's width := k x scale (in single
    // precision), the percentage text (with "%" added); false when the
    // operation is to end (StopFlag is 1).
    bool Step(double k, double scale, const QString &percent);
    // Ends an operation: hides the window, or unloads it.
    void End(bool unload = false);

private:
    search::SearchState &S;
    QPointer<QWidget> m_owner;
    QPointer<Form4> m_form;
    QString m_cancelCaption = QStringLiteral("&Cancel");
    QString m_fontName;
};

// Percentage texts of the users of the window: k of steps as a number with
// up to four decimals in the locale's form (indexing, sorting), and its
// whole part cut to five characters (replace, exports).
QString PercentFourDecimals(double k, double steps);
QString PercentWhole(double k, double steps);

} // namespace engine

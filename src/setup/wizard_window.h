// SPDX-License-Identifier: GPL-3.0-or-later
// The setup wizard: the language choice, the BIOS check, the read-out floppy
// and the finish in first-run mode; the read-back and the flash floppy in read-back mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "look/form.h"

class QTimer;

namespace shell {
struct Program;
}
namespace desktop {
class WatchedProgram;
}
namespace look {
class FlatButton;
class FlatComboBox;
class FlatTextBox;
}  // namespace look

namespace setup {

// The wizard's steps.
enum WizardSteps {
    StepLanguage = 0,
    StepWelcome = 1,
    StepBiosCheck = 2,
    StepBootDisk = 3,
    StepFlashDisk = 4,
    StepDone = 5,
    StepNoReadBack = 99,
};

enum class FloppyKind { ReadOut, Flash };

class SetupWizard : public look::Form {
    Q_OBJECT
public:
    explicit SetupWizard(shell::Program& program);
    ~SetupWizard() override;

    // Controls, as designed.
    look::FlatTextBox* messageMemo = nullptr;
    look::FlatComboBox* languageList = nullptr;
    look::FlatButton* nextButton = nullptr;
    look::FlatButton* backButton = nullptr;
    look::FlatComboBox* flashProgramList = nullptr;
    QTimer* floppyTimer = nullptr;

    // State.
    int currentStep = StepLanguage;
    int windowsFamily = 0;
    std::string biosIdText;
    std::string markerPath;
    const std::vector<std::string>& Texts() const { return texts_; }
    // Line n (from 1) of the wizard's language table.
    const std::string& Line(int n) const;
    bool ReadBackMode() const;
    // The language and welcome screens of the first run, where Escape and Exit leave.
    bool OnFirstScreens() const;

    // Event handlers.
    void ChooseLanguage();
    void Next();
    // The second button's action, by its caption: Exit, Force or Finish.
    void Back();
    void WatchFloppy();

    // The floppy work of the steps.
    void StartFloppyBuild(FloppyKind kind);
    void ReadBack();
    void RestartComputer();

protected:
    void FormCreate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadTable(int bufferSize);
    void ShowLanguageScreenExit();
    void FloppyFailed();
    void ShowLines(const std::vector<std::string>& lines);
    void ForceBios();
    void Finish();
    void Exit();

    shell::Program& program_;
    std::vector<std::string> texts_;
    std::unique_ptr<desktop::WatchedProgram> bootScript_;
    bool floppyReady_ = false;
    bool biosRecognised_ =
        false;  // the detection found an Award BIOS (not forced)  // the read-out floppy is ready: Next is the way out
};

}  // namespace setup

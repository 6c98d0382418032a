#pragma once

#include <string>
#include <vector>

// Plays the user of the setup's later windows from a timer that fires inside their modal loops:
// it reads what each window shows and answers it as told. Every window is answered once.
struct AutopilotAnswers {
    bool LaunchYes = false;       // the answer to the launch question
    bool FinishByCloseBox = true; // the finish page's close box, else its Close button
    // Saves a picture of each window before answering it: OutFolder()\<Shots>-<window>.png.
    std::string Shots;
    bool SettingsByCloseBox = false; // the settings form's close box, else its Apply button
};

struct AutopilotSeen {
    std::vector<std::string> ErrorLines;
    int ErrorIndex = -1;
    std::string ErrorCaption;
    int SettingsForms = 0;
    bool SettingsScaleShown = false; // the settings form's scaling group
    int FinishPages = 0;
    bool FinishMinimised = false;
    std::vector<std::string> FinishTexts; // the labels and the site button
    std::string Question;
    int Questions = 0;
    std::string Failure; // what the message window or the exception display said
    int Failures = 0;
};

class Autopilot {
public:
    explicit Autopilot(AutopilotAnswers Answers);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    const AutopilotSeen& Seen() const { return seen_; }
    void Tick();

private:
    AutopilotAnswers answers_;
    AutopilotSeen seen_;
    std::vector<void*> answered_;
    unsigned long long timer_ = 0;
    bool busy_ = false;
};

/*
 * Lets the operator pick a game group together with its input and play options, and opens that
 * group's screen. A tile's click hands its own mouse and auto-buy options to open(), which copies
 * them into the session before the screen opens.
 */
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/ui.h"

namespace app {

// The game-group chooser: four groups, each with its input mode and its play mode.
class GroupChooser : public ui::Form {
public:
    GroupChooser();

    ui::Image Image1{this, "Image1"};
    ui::AlphaImage card{this, "card"};
    ui::AlphaImage card16m{this, "card16m"};
    ui::AlphaImage rashi{this, "rashi"};
    ui::AlphaImage tc{this, "tc"};
    // Frames come before their options, which take the frame's address as parent: members are
    // built in declaration order and destroyed in reverse.
    ui::Frame Frame9{this, "Frame9"};
    ui::OptionButton spwm{&Frame9, "spwm"};
    ui::OptionButton spwk{&Frame9, "spwk"};
    ui::Frame Frame12{this, "Frame12"};
    ui::OptionButton snbc{&Frame12, "snbc"};
    ui::OptionButton sabc{&Frame12, "sabc"};
    ui::Frame Frame2{this, "Frame2"};
    ui::OptionButton pwm16{&Frame2, "pwm16"};
    ui::OptionButton pwk16{&Frame2, "pwk16"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton nabc16{&Frame1, "nabc16"};
    ui::OptionButton abc16{&Frame1, "abc16"};
    ui::Frame Frame8{this, "Frame8"};
    ui::OptionButton jpwm{&Frame8, "jpwm"};
    ui::OptionButton jpwk{&Frame8, "jpwk"};
    ui::Frame Frame11{this, "Frame11"};
    ui::OptionButton rnbc{&Frame11, "rnbc"};
    ui::OptionButton rabc{&Frame11, "rabc"};
    ui::Frame Frame7{this, "Frame7"};
    ui::OptionButton pwm{&Frame7, "pwm"};
    ui::OptionButton pqk{&Frame7, "pqk"};
    ui::Frame Frame10{this, "Frame10"};
    ui::OptionButton nbc{&Frame10, "nbc"};
    ui::OptionButton abc{&Frame10, "abc"};
    ui::AlphaImage exit{this, "exit"};

    void Form_Load() override;
    void card_Click();
    void card16m_Click();
    void rashi_Click();
    void tc_Click();
    void exit_Click();

private:
    void layoutGroups();
    void orderTabs();
    // Takes one option of each pair: a false mouse means keyboard play, and a false autoBuy means
    // normal play.
    void open(const QString& group, ui::OptionButton& mouse, ui::OptionButton& autoBuy);
};

} // namespace app

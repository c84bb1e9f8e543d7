/*
 * A borderless window of labels, one of which serves as its close button, filled from the session
 * when it loads.
 */
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/ui.h"

namespace app {

// The lucky-retailer notice.
class LuckyNotice : public ui::Form {
public:
    LuckyNotice();
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Luckydate{this, "Luckydate"};
    ui::Label lid{this, "lid"};
    ui::Label Label4{this, "Label4"};
    ui::Label pamt{this, "pamt"};
    ui::Label fclose{this, "fclose"};

    void Form_Load() override;
    void fclose_Click();
};

} // namespace app

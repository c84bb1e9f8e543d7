#pragma once

// The whole kit for a window's header.

#include "platform/ui/commandbutton.h"
#include "platform/ui/control.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/layouttable.h"
#include "platform/ui/listbox.h"
#include "platform/ui/scaler.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/shape.h"
#include "platform/ui/skinbutton.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"

#pragma once

#include "encounter/ModifierPanel.h"

#include <vector>

namespace mirabolt::testing {

// A panel with exactly these boxes ticked, as the user leaves it before View.
inline ModifierPanel TickedPanel(const std::vector<Box>& boxes) {
    ModifierPanel panel;
    for (Box box : boxes) {
        panel.SetEnabled(box, true);
        panel.SetTicked(box, true);
    }
    return panel;
}

} // namespace mirabolt::testing

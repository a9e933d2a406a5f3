#pragma once

// What the Save commands ask of the stylesheet generator: writing the current slot's XSL
// output page, and the side files a render writes beside the table file (which the table
// file then embeds). The generator installs it; null: a save writes the table file only.
class OutputPageView {
public:
    virtual ~OutputPageView() = default;
    virtual void savePage() = 0;
    virtual void writeSideFiles() = 0;
};

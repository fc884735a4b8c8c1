// (being built)
#pragma once

#include "framework/form.h"

class crank_shaper_form : public Form {
    Q_OBJECT

public:
    crank_shaper_form();
};

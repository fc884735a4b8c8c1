// (being built)
#pragma once

#include "framework/form.h"

class pantograph_form : public Form {
    Q_OBJECT

public:
    pantograph_form();
};

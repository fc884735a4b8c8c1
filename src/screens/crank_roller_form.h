// (being built)
#pragma once

#include "framework/form.h"

class crank_roller_form : public Form {
    Q_OBJECT

public:
    crank_roller_form();
};

// (being built)
#pragma once

#include "framework/form.h"

class toggle_form : public Form {
    Q_OBJECT

public:
    toggle_form();
};

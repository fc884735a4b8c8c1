// (being built)
#pragma once

#include "framework/form.h"

class drag_link_form : public Form {
    Q_OBJECT

public:
    drag_link_form();
};

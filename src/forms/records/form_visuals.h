#pragma once

class TBasisKavForm;

// Shows the dashboard visuals and runs the report drafts that are attached to the form. A user who may design
// them is offered the designer.
void ShowDV(TBasisKavForm& form);

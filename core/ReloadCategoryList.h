#pragma once

class MainState;

// Refills the category list from the category directory; no entry is selected afterwards.
void reloadCategoryList(MainState &state);

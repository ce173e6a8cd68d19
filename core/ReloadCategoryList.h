#pragma once

class Session;

// Refills the category list from the category directory; no entry is selected afterwards.
void reloadCategoryList(Session &session);

// Refills the category list only when the category directory no longer holds what it lists, as
// after another program added, restored or removed a category; true when it did.
bool followCategoryDirectory(Session &session);

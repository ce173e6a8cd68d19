#pragma once

// What a dialog's command button leaves behind: the dialog closes, or it stays open for another try.
enum class DialogOutcome { Close, StayOpen };

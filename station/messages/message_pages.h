// The message pages: the messages block on the bottom rows (page "MSGS"), the BULLETINS page
// ("BLTNS") and the MAIL page ("MAIL") of the traffic log.
#pragma once

#include "station/messages/message_env.h"

namespace station {

// Redraws both buffers on the bottom rows of whatever page or map is shown.
void RedrawMessages(MessageEnv& env);
// Key R: the messages page with its help text, then the buffers.
void ShowMessagesPage(MessageEnv& env);

// Key B: the sorted bulletins; clears the new-bulletin mark.
void ShowBulletinsPage(MessageEnv& env);
// Alt-E on the bulletins page: all bulletins go and the page is drawn again.
void EraseAllBulletins(MessageEnv& env);

// Key T: the traffic log, oldest first.
void ShowMailPage(MessageEnv& env);
void ShowMailStatus(MessageEnv& env);

}  // namespace station

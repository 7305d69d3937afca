#pragma once
// The question before changed values would be thrown away (another version or installation
// type, Öffnen, Schließen, closing the program).

class QWidget;

namespace kembrix {

enum class SaveAnswer { Save, Discard, Keep };

// "Die Parameter wurden geändert. Änderungen speichern?" with Ja (Save), Nein (Discard) and
// Abbrechen (Keep; also Esc and the close box).
SaveAnswer AskSaveChanges(QWidget* parent);

}  // namespace kembrix

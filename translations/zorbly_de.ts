<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
    <context>
        <name>Application</name>
        <message>
            <source>%1 is already playing.</source>
            <translation>%1 spielt schon.</translation>
        </message>
    </context>
    <context>
        <name>Board</name>
        <message>
            <source>the cheese</source>
            <translation>der Käse</translation>
        </message>
        <message>
            <source>chess board</source>
            <translation>Schachbrett</translation>
        </message>
        <message>
            <source>white king</source>
            <translation>weißer König</translation>
        </message>
        <message>
            <source>white queen</source>
            <translation>weiße Dame</translation>
        </message>
        <message>
            <source>white rook</source>
            <translation>weißer Turm</translation>
        </message>
        <message>
            <source>white bishop</source>
            <translation>weißer Läufer</translation>
        </message>
        <message>
            <source>white knight</source>
            <translation>weißer Springer</translation>
        </message>
        <message>
            <source>white pawn</source>
            <translation>weißer Bauer</translation>
        </message>
        <message>
            <source>black king</source>
            <translation>schwarzer König</translation>
        </message>
        <message>
            <source>black queen</source>
            <translation>schwarze Dame</translation>
        </message>
        <message>
            <source>black rook</source>
            <translation>schwarzer Turm</translation>
        </message>
        <message>
            <source>black bishop</source>
            <translation>schwarzer Läufer</translation>
        </message>
        <message>
            <source>black knight</source>
            <translation>schwarzer Springer</translation>
        </message>
        <message>
            <source>black pawn</source>
            <translation>schwarzer Bauer</translation>
        </message>
        <message>
            <source>empty</source>
            <translation>leer</translation>
        </message>
        <message>
            <source>%1, %2</source>
            <extracomment>What stands on a square, then the square: "white queen, d8"</extracomment>
            <translation>%1, %2</translation>
        </message>
    </context>
    <context>
        <name>CornerModel</name>
        <message>
            <source>%1 could not be read, so its marks were left as they are.</source>
            <translation>%1 konnte nicht gelesen werden; der Fortschritt darin bleibt, wie er ist.</translation>
        </message>
        <message>
            <source>%1 is playing now. A child can be removed when the program was started for someone else.</source>
            <translation>%1 spielt gerade. Ein Kind kann entfernt werden, wenn das Programm für jemand anderen gestartet wurde.</translation>
        </message>
        <message>
            <source>%1 is playing now in another window. A child can be removed when nobody plays for them.</source>
            <translation>%1 spielt gerade in einem anderen Fenster. Ein Kind kann entfernt werden, wenn niemand für es spielt.</translation>
        </message>
        <message>
            <source>There is no level %1.</source>
            <translation>Es gibt keine Stufe %1.</translation>
        </message>
        <message>
            <source>The level could not be kept in %1.</source>
            <translation>Die Stufe konnte nicht in %1 gespeichert werden.</translation>
        </message>
        <message>
            <source>There are no puzzle books in %1 yet.</source>
            <translation>In %1 gibt es noch keine Rätselbücher.</translation>
        </message>
        <message>
            <source>There is no book %1.</source>
            <translation>Es gibt kein Buch %1.</translation>
        </message>
        <message>
            <source>There is no %1 in %2 yet, so there are no marks to reset.</source>
            <translation>In %2 gibt es noch keine Datei %1, also keinen Fortschritt zum Zurücksetzen.</translation>
        </message>
    </context>
    <context>
        <name>Gate</name>
        <message>
            <source>Type the number %1 in digits</source>
            <translation>Tippen Sie die Zahl %1 in Ziffern</translation>
        </message>
    </context>
    <context>
        <name>Prompts</name>
        <message>
            <source>Progress cannot be saved: there is no home folder this program may write to, so the installed puzzle books are played as they are.</source>
            <translation>Der Fortschritt kann nicht gespeichert werden: Es gibt keinen Home-Ordner, in den dieses Programm schreiben darf. Die installierten Rätselbücher werden so gespielt, wie sie sind.</translation>
        </message>
        <message>
            <source> One Rook</source>
            <translation> Ein Turm</translation>
        </message>
        <message>
            <source>Setting piece move speed...</source>
            <translation>Ich messe das Tempo...</translation>
        </message>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>Done</source>
            <translation>Geschafft</translation>
        </message>
        <message>
            <source>new</source>
            <translation>neu</translation>
        </message>
        <message>
            <source>Reset?</source>
            <translation>Alles von vorn?</translation>
        </message>
        <message>
            <source>It is Cheese-mate! Click on the board!</source>
            <translation>Käsematt! Klick auf das Brett!</translation>
        </message>
        <message>
            <source> Try again!</source>
            <translation> Versuch es noch mal!</translation>
        </message>
        <message>
            <source>No puzzles. Load a different book</source>
            <translation>Keine Rätsel. Nimm ein anderes Buch.</translation>
        </message>
        <message>
            <source>Reset Cancelled</source>
            <translation>Alles bleibt, wie es ist.</translation>
        </message>
        <message>
            <source>Re-setting all moves. Please wait...</source>
            <translation>Alles auf Anfang...</translation>
        </message>
        <message>
            <source>Hooray! Let's do it again!</source>
            <translation>Hurra! Gleich noch mal!</translation>
        </message>
        <message>
            <source> One Knight</source>
            <translation> Ein Springer</translation>
        </message>
        <message>
            <source> One Bishop too</source>
            <translation> Ein Läufer dazu</translation>
        </message>
        <message>
            <source> One Queen</source>
            <translation> Eine Dame</translation>
        </message>
        <message>
            <source> And one King</source>
            <translation> Und ein König</translation>
        </message>
        <message>
            <source> Another Bishop true</source>
            <translation> Noch ein Läufer, klar</translation>
        </message>
        <message>
            <source> And there is a Pawn</source>
            <translation> Und da ist ein Bauer</translation>
        </message>
        <message>
            <source> another Pawn...</source>
            <translation> noch ein Bauer...</translation>
        </message>
        <message>
            <source> another Pawn</source>
            <translation> noch ein Bauer</translation>
        </message>
        <message>
            <source> another Pawn makes four</source>
            <translation> noch ein Bauer, das sind vier</translation>
        </message>
        <message>
            <source>  another Pawn</source>
            <translation>  noch ein Bauer</translation>
        </message>
        <message>
            <source>   another Pawn</source>
            <translation>   noch ein Bauer</translation>
        </message>
        <message>
            <source>    another Pawn</source>
            <translation>    noch ein Bauer</translation>
        </message>
        <message>
            <source>     another Pawn</source>
            <translation>     noch ein Bauer</translation>
        </message>
        <message>
            <source> Now you have set-up a chess board!</source>
            <translation> Jetzt steht dein Schachbrett!</translation>
        </message>
        <message>
            <source> Click on the piece that eats the cheese!</source>
            <translation> Klick die Figur, die den Käse frisst!</translation>
        </message>
        <message>
            <source> Great!</source>
            <translation> Super!</translation>
        </message>
    </context>
    <context>
        <name>PuzzleWindow</name>
        <message>
            <source>&amp;Grown-ups...</source>
            <translation>Für &amp;Erwachsene...</translation>
        </message>
    </context>
    <context>
        <name>ReportSource</name>
        <message>
            <source>two moves</source>
            <translation>zwei Züge</translation>
        </message>
        <message>
            <source>knight/bishop</source>
            <translation>Springer/Läufer</translation>
        </message>
        <message>
            <source>two pieces</source>
            <translation>zwei Figuren</translation>
        </message>
        <message>
            <source>queen</source>
            <translation>Dame</translation>
        </message>
        <message>
            <source>rook</source>
            <translation>Turm</translation>
        </message>
    </context>
    <context>
        <name>Roster</name>
        <message>
            <source>The folder %1 cannot be made.</source>
            <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
        </message>
        <message>
            <source>The list of children cannot be written to %1 (%2).</source>
            <translation>Die Liste der Kinder kann nicht in %1 geschrieben werden (%2).</translation>
        </message>
        <message>
            <source>A name is a first name of letters, up to %1 of them.</source>
            <translation>Ein Name ist ein Vorname aus Buchstaben, höchstens %1.</translation>
        </message>
        <message>
            <source>There is already a child called %1.</source>
            <translation>Es gibt schon ein Kind namens %1.</translation>
        </message>
        <message>
            <source>There is no picture called %1.</source>
            <translation>Es gibt kein Bild namens %1.</translation>
        </message>
        <message>
            <source>There is no child called %1.</source>
            <translation>Es gibt kein Kind namens %1.</translation>
        </message>
        <message>
            <source>The folder %1 cannot be moved to the trash (%2).</source>
            <translation>Der Ordner %1 kann nicht in den Papierkorb verschoben werden (%2).</translation>
        </message>
        <message>
            <source>The trash in %1 cannot be emptied.</source>
            <translation>Der Papierkorb in %1 kann nicht geleert werden.</translation>
        </message>
        <message>
            <source>There is no %1 in the trash.</source>
            <translation>Im Papierkorb gibt es kein %1.</translation>
        </message>
        <message>
            <source>The folder %1 cannot be moved back from the trash.</source>
            <translation>Der Ordner %1 kann nicht aus dem Papierkorb zurückgeholt werden.</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ChildDialog</name>
        <message>
            <source>Add a child</source>
            <translation>Kind hinzufügen</translation>
        </message>
        <message>
            <source>Rename %1</source>
            <translation>%1 umbenennen</translation>
        </message>
        <message>
            <source>A picture for %1</source>
            <translation>Ein Bild für %1</translation>
        </message>
        <message>
            <source>First name:</source>
            <translation>Vorname:</translation>
        </message>
        <message>
            <source>Picture:</source>
            <translation>Bild:</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>zorbly::CornerWindow</name>
        <message>
            <source>Grown-ups' corner</source>
            <translation>Ecke für Erwachsene</translation>
        </message>
        <message>
            <source>Children</source>
            <translation>Kinder</translation>
        </message>
        <message>
            <source>Add a child...</source>
            <translation>Kind hinzufügen...</translation>
        </message>
        <message>
            <source>Rename...</source>
            <translation>Umbenennen...</translation>
        </message>
        <message>
            <source>Picture...</source>
            <translation>Bild...</translation>
        </message>
        <message>
            <source>Remove...</source>
            <translation>Entfernen...</translation>
        </message>
        <message>
            <source>Empty the trash...</source>
            <translation>Papierkorb leeren...</translation>
        </message>
        <message>
            <source>The first book</source>
            <translation>Das erste Buch</translation>
        </message>
        <message>
            <source>Level %1</source>
            <translation>Stufe %1</translation>
        </message>
        <message>
            <source>Reset all marks...</source>
            <translation>Gesamten Fortschritt zurücksetzen...</translation>
        </message>
        <message>
            <source>Book %1</source>
            <translation>Buch %1</translation>
        </message>
        <message>
            <source>Reset this book's marks...</source>
            <translation>Fortschritt dieses Buchs zurücksetzen...</translation>
        </message>
        <message>
            <source>Report...</source>
            <translation>Bericht...</translation>
        </message>
        <message>
            <source>Puzzles:</source>
            <translation>Rätsel:</translation>
        </message>
        <message>
            <source>For everyone</source>
            <translation>Für alle</translation>
        </message>
        <message>
            <source>Glide speed...</source>
            <translation>Tempo der Figuren...</translation>
        </message>
        <message>
            <source>Voice</source>
            <translation>Stimme</translation>
        </message>
        <message>
            <source>Music</source>
            <translation>Musik</translation>
        </message>
        <message>
            <source>Sound effects</source>
            <translation>Geräusche</translation>
        </message>
        <message>
            <source>Full screen</source>
            <translation>Vollbild</translation>
        </message>
        <message>
            <source>Lock (closing, Reset, Speed and FeedBack ask a grown-up)</source>
            <translation>Kindersperre (Schließen, Neu anfangen, Tempo, Rückmeldung)</translation>
        </message>
        <message>
            <source>Go on to the next level when a level is done</source>
            <translation>Nach einer fertigen Stufe zur nächsten gehen</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>%1 now plays %2.</source>
            <translation>%1 spielt jetzt „%2“.</translation>
        </message>
        <message>
            <source>No child chosen</source>
            <translation>Kein Kind gewählt</translation>
        </message>
        <message>
            <source>The player with no child chosen</source>
            <translation>Spieler ohne gewähltes Kind</translation>
        </message>
        <message>
            <source>Puzzles for %1</source>
            <translation>Rätsel für %1</translation>
        </message>
        <message>
            <source>Puzzles when no child is chosen</source>
            <translation>Rätsel ohne gewähltes Kind</translation>
        </message>
        <message>
            <source>%1 was added.</source>
            <translation>%1 wurde hinzugefügt.</translation>
        </message>
        <message>
            <source>%1 is now called %2.</source>
            <translation>%1 heißt jetzt %2.</translation>
        </message>
        <message>
            <source>%1 has a new picture.</source>
            <translation>%1 hat ein neues Bild.</translation>
        </message>
        <message>
            <source>Remove %1? Their books and marks are kept in the trash until it is emptied.</source>
            <translation>%1 entfernen? Bücher und Fortschritt bleiben im Papierkorb, bis er geleert wird.</translation>
        </message>
        <message>
            <source>%1 was removed; their books are in the trash.</source>
            <translation>%1 wurde entfernt; die Bücher sind im Papierkorb.</translation>
        </message>
        <message>
            <source>Empty the trash? The books and marks of the children removed are then gone for good.</source>
            <translation>Papierkorb leeren? Die Bücher und der Fortschritt der entfernten Kinder sind dann endgültig weg.</translation>
        </message>
        <message>
            <source>The trash is empty.</source>
            <translation>Der Papierkorb ist leer.</translation>
        </message>
        <message>
            <source>Reset all marks when no child is chosen? Every puzzle starts again as not done.</source>
            <translation>Gesamten Fortschritt ohne gewähltes Kind zurücksetzen? Jedes Rätsel ist dann wieder offen.</translation>
        </message>
        <message>
            <source>Reset all of %1's marks? Every puzzle starts again as not done.</source>
            <translation>Gesamten Fortschritt von %1 zurücksetzen? Jedes Rätsel ist dann wieder offen.</translation>
        </message>
        <message>
            <source>All marks of %1 were reset.</source>
            <translation>Gesamter Fortschritt zurückgesetzt: %1.</translation>
        </message>
        <message>
            <source>Reset the marks of book %1 of %2 for %3?</source>
            <translation>Fortschritt von Buch %1 in „%2“ zurücksetzen (%3)?</translation>
        </message>
        <message>
            <source>The marks of book %1 of %2 were reset.</source>
            <translation>Fortschritt von Buch %1 zurückgesetzt: %2.</translation>
        </message>
        <message>
            <source>Bring back...</source>
            <translation>Zurückholen...</translation>
        </message>
        <message>
            <source>Bring back a child who was removed, from the trash</source>
            <translation>Ein entferntes Kind aus dem Papierkorb zurückholen</translation>
        </message>
        <message>
            <source>There is no child in the trash.</source>
            <translation>Im Papierkorb ist kein Kind.</translation>
        </message>
        <message>
            <source>%1, removed %2</source>
            <translation>%1, entfernt %2</translation>
        </message>
        <message>
            <source>Bring back:</source>
            <translation>Zurückholen:</translation>
        </message>
        <message>
            <source>%1 is back, with their books and marks.</source>
            <translation>%1 ist zurück, mit allen Büchern und Häkchen.</translation>
        </message>
        <message>
            <source>Bring back a child</source>
            <translation>Ein Kind zurückholen</translation>
        </message>
    </context>
    <context>
        <name>zorbly::GateDialog</name>
        <message>
            <source>For grown-ups</source>
            <translation>Für Erwachsene</translation>
        </message>
        <message>
            <source>Not quite. Here is another one.</source>
            <translation>Nicht ganz. Hier ist eine neue.</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ProgressGrid</name>
        <message>
            <source>On</source>
            <translation>Nr</translation>
        </message>
        <message>
            <source>click to change</source>
            <translation>zum Wechseln klicken</translation>
        </message>
    </context>
    <context>
        <name>zorbly::PuzzleWindow</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ReportWindow</name>
        <message>
            <source>%1 min</source>
            <translation>%1 min</translation>
        </message>
        <message>
            <source>%1 h %2 min</source>
            <translation>%1 h %2 min</translation>
        </message>
        <message>
            <source>Report</source>
            <translation>Bericht</translation>
        </message>
        <message>
            <source>Report: %1</source>
            <translation>Bericht: %1</translation>
        </message>
        <message>
            <source>Save as PDF...</source>
            <translation>Als PDF speichern...</translation>
        </message>
        <message>
            <source>How the puzzles are going</source>
            <translation>Wie es mit den Rätseln läuft</translation>
        </message>
        <message>
            <source>How %1 is doing</source>
            <translation>Wie es %1 geht</translation>
        </message>
        <message>
            <source>Played on 1 day</source>
            <translation>An 1 Tag gespielt</translation>
        </message>
        <message>
            <source>Played on %1 days</source>
            <translation>An %1 Tagen gespielt</translation>
        </message>
        <message>
            <source>1 puzzle done</source>
            <translation>1 Rätsel gelöst</translation>
        </message>
        <message>
            <source>%1 puzzles done</source>
            <translation>%1 Rätsel gelöst</translation>
        </message>
        <message>
            <source>%1, %2 in all; %3.</source>
            <translation>%1, %2 insgesamt; %3.</translation>
        </message>
        <message>
            <source>Books</source>
            <translation>Bücher</translation>
        </message>
        <message>
            <source>The last four weeks</source>
            <translation>Die letzten vier Wochen</translation>
        </message>
        <message>
            <source>The hardest puzzles</source>
            <translation>Die schwersten Rätsel</translation>
        </message>
        <message>
            <source>Kinds of mate</source>
            <translation>Arten von Matt</translation>
        </message>
        <message>
            <source>Book</source>
            <translation>Buch</translation>
        </message>
        <message>
            <source>At the first try</source>
            <translation>Beim ersten Versuch</translation>
        </message>
        <message>
            <source>After a miss</source>
            <translation>Nach einem Fehler</translation>
        </message>
        <message>
            <source>With Show Me</source>
            <translation>Mit „Zeig mal“</translation>
        </message>
        <message>
            <source>Still open</source>
            <translation>Noch offen</translation>
        </message>
        <message>
            <source>Book %1</source>
            <translation>Buch %1</translation>
        </message>
        <message>
            <source>%1, book %2</source>
            <translation>%1, Buch %2</translation>
        </message>
        <message>
            <source>Minutes played</source>
            <translation>Gespielte Minuten</translation>
        </message>
        <message>
            <source>minutes</source>
            <translation>Minuten</translation>
        </message>
        <message>
            <source>Puzzles done</source>
            <translation>Gelöste Rätsel</translation>
        </message>
        <message>
            <source>puzzles</source>
            <translation>Rätsel</translation>
        </message>
        <message>
            <source>None yet: every puzzle played so far was found at the first try.</source>
            <translation>Noch keine: Jedes bisher gespielte Rätsel wurde beim ersten Versuch gelöst.</translation>
        </message>
        <message>
            <source>Book %1, puzzle %2</source>
            <translation>Buch %1, Rätsel %2</translation>
        </message>
        <message>
            <source>1 miss</source>
            <translation>1 Fehler</translation>
        </message>
        <message>
            <source>%1 misses</source>
            <translation>%1 Fehler</translation>
        </message>
        <message>
            <source>Show Me once</source>
            <translation>Einmal „Zeig mal“</translation>
        </message>
        <message>
            <source>Show Me %1 times</source>
            <translation>%1-mal „Zeig mal“</translation>
        </message>
        <message>
            <source>Kind of mate</source>
            <translation>Art des Matts</translation>
        </message>
        <message>
            <source>Done</source>
            <translation>Gelöst</translation>
        </message>
        <message>
            <source>How it goes</source>
            <translation>Wie es läuft</translation>
        </message>
        <message>
            <source>%1 %</source>
            <translation>%1 %</translation>
        </message>
        <message>
            <source>goes well</source>
            <translation>läuft gut</translation>
        </message>
        <message>
            <source>getting there</source>
            <translation>wird schon</translation>
        </message>
        <message>
            <source>needs practice</source>
            <translation>braucht Übung</translation>
        </message>
        <message>
            <source>The page size cannot be set.</source>
            <translation>Die Seitengröße kann nicht eingestellt werden.</translation>
        </message>
        <message>
            <source>%1 cannot be written.</source>
            <translation>%1 kann nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>Zorbly Chess report</source>
            <translation>Zorbly-Chess-Bericht</translation>
        </message>
        <message>
            <source>%1 report</source>
            <translation>Bericht %1</translation>
        </message>
        <message>
            <source>Save as PDF</source>
            <translation>Als PDF speichern</translation>
        </message>
        <message>
            <source>PDF files (*.pdf)</source>
            <translation>PDF-Dateien (*.pdf)</translation>
        </message>
        <message>
            <source>1 line that is not JSON</source>
            <translation>1 Zeile, die kein JSON ist</translation>
        </message>
        <message>
            <source>%1 lines that are not JSON</source>
            <translation>%1 Zeilen, die kein JSON sind</translation>
        </message>
        <message>
            <source>1 line from a newer version</source>
            <translation>1 Zeile aus einer neueren Version</translation>
        </message>
        <message>
            <source>%1 lines from a newer version</source>
            <translation>%1 Zeilen aus einer neueren Version</translation>
        </message>
        <message>
            <source>1 line cut short</source>
            <translation>1 unvollständige Zeile</translation>
        </message>
        <message>
            <source>%1 lines cut short</source>
            <translation>%1 unvollständige Zeilen</translation>
        </message>
        <message>
            <source>1 line this version does not understand</source>
            <translation>1 Zeile, die diese Version nicht versteht</translation>
        </message>
        <message>
            <source>%1 lines this version does not understand</source>
            <translation>%1 Zeilen, die diese Version nicht versteht</translation>
        </message>
        <message>
            <source>1 line about a puzzle the books do not have</source>
            <translation>1 Zeile über ein Rätsel, das in keinem Buch steht</translation>
        </message>
        <message>
            <source>%1 lines about puzzles the books do not have</source>
            <translation>%1 Zeilen über Rätsel, die in keinem Buch stehen</translation>
        </message>
        <message>
            <source>Left out of this report from the journal: %1.</source>
            <translation>Aus dem Journal lässt dieser Bericht weg: %1.</translation>
        </message>
        <message>
            <source>; </source>
            <translation>; </translation>
        </message>
        <message>
            <source>Made on %1 by Zorbly Chess %2.</source>
            <translation>Erstellt am %1 von Zorbly Chess %2.</translation>
        </message>
        <message>
            <source>Playing now: %1. %2</source>
            <translation>Spielt jetzt: %1. %2</translation>
        </message>
        <message>
            <source>Puzzles</source>
            <translation>Rätsel</translation>
        </message>
        <message>
            <source>Solved, not in the journal</source>
            <translation>Gelöst, nicht im Tagebuch</translation>
        </message>
        <message>
            <source>%1 to %2, today on the right: %3 and %4.</source>
            <translation>%1 bis %2, heute rechts: %3 und %4.</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmAbout</name>
        <message>
            <source>Version %1.%2.%3</source>
            <translation>Version %1.%2.%3</translation>
        </message>
        <message>
            <source>About Zorbly Chess</source>
            <translation>Über Zorbly Chess</translation>
        </message>
        <message>
            <source>A Child's Introduction to Chess</source>
            <translation>Schach für Kinder</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;System Info...</source>
            <translation>&amp;Systeminfo...</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmBrowser</name>
        <message>
            <source>Working...</source>
            <translation>Einen Moment...</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmBrowserMain</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>&amp;Zurück</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Status</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmCheese</name>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Datei</translation>
        </message>
        <message>
            <source>&amp;Exit</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <source>&amp;Speed</source>
            <translation>&amp;Tempo</translation>
        </message>
        <message>
            <source>&amp;Options</source>
            <translation>&amp;Optionen</translation>
        </message>
        <message>
            <source>&amp;FeedBack</source>
            <translation>&amp;Rückmeldung</translation>
        </message>
        <message>
            <source>&amp;About</source>
            <translation>Ü&amp;ber</translation>
        </message>
        <message>
            <source>Play Zorbly Chess</source>
            <translation>Zorbly spielen</translation>
        </message>
        <message>
            <source>&amp;Opening Song</source>
            <translation>&amp;Anfangslied</translation>
        </message>
        <message>
            <source>&amp;Setup Song</source>
            <translation>A&amp;ufbaulied</translation>
        </message>
        <message>
            <source>Zorbly Song</source>
            <translation>Zorbly-Lied</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmDocument</name>
        <message>
            <source>Document %1</source>
            <translation>Dokument %1</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmGetSpeed</name>
        <message>
            <source>Options</source>
            <translation>Optionen</translation>
        </message>
        <message>
            <source>Piece Drag Speed</source>
            <translation>Tempo der Figuren</translation>
        </message>
        <message>
            <source>Seconds to wait</source>
            <translation>Sekunden warten</translation>
        </message>
        <message>
            <source>&amp;Faster</source>
            <translation>Sch&amp;neller</translation>
        </message>
        <message>
            <source>&amp;Slower</source>
            <translation>&amp;Langsamer</translation>
        </message>
        <message>
            <source>&amp;Default</source>
            <translation>&amp;Standard</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <translation>S&amp;chließen</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmOpeningSong</name>
        <message>
            <source>Opening Song</source>
            <translation>Anfangslied</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Abspielen</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Ende</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmPickPiece</name>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Datei</translation>
        </message>
        <message>
            <source>&amp;Exit</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <source>&amp;Speed</source>
            <translation>&amp;Tempo</translation>
        </message>
        <message>
            <source>&amp;Reset</source>
            <translation>&amp;Neu anfangen</translation>
        </message>
        <message>
            <source>&amp;Print</source>
            <translation>&amp;Drucken</translation>
        </message>
        <message>
            <source>&amp;Options</source>
            <translation>&amp;Optionen</translation>
        </message>
        <message>
            <source>&amp;About</source>
            <translation>Ü&amp;ber</translation>
        </message>
        <message>
            <source>Show Me</source>
            <translation>Zeig mal</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>Verstecken</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmSplash</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Los</translation>
        </message>
        <message>
            <source>Quit</source>
            <translation>Ende</translation>
        </message>
        <message>
            <source>For grown-ups</source>
            <translation>Für Erwachsene</translation>
        </message>
        <message>
            <source>For grown-ups: add the children who play here, each with a picture to click on</source>
            <translation>Für Erwachsene: Kinder hinzufügen, die hier spielen, jedes mit einem Bild zum Anklicken</translation>
        </message>
    </context>
</TS>

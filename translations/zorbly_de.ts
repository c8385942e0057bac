<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
            <source>%1 to %2, today on the right.</source>
            <translation>%1 bis %2, heute rechts.</translation>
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
            <source>A Childs Introduction to Chess</source>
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
    </context>
</TS>

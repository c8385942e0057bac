<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>Application</name>
        <message>
            <source>%1 is already playing.</source>
            <translation>%1 ya está jugando.</translation>
        </message>
    </context>
    <context>
        <name>Board</name>
        <message>
            <source>the cheese</source>
            <translation>el queso</translation>
        </message>
        <message>
            <source>chess board</source>
            <translation>tablero de ajedrez</translation>
        </message>
        <message>
            <source>white king</source>
            <translation>rey blanco</translation>
        </message>
        <message>
            <source>white queen</source>
            <translation>dama blanca</translation>
        </message>
        <message>
            <source>white rook</source>
            <translation>torre blanca</translation>
        </message>
        <message>
            <source>white bishop</source>
            <translation>alfil blanco</translation>
        </message>
        <message>
            <source>white knight</source>
            <translation>caballo blanco</translation>
        </message>
        <message>
            <source>white pawn</source>
            <translation>peón blanco</translation>
        </message>
        <message>
            <source>black king</source>
            <translation>rey negro</translation>
        </message>
        <message>
            <source>black queen</source>
            <translation>dama negra</translation>
        </message>
        <message>
            <source>black rook</source>
            <translation>torre negra</translation>
        </message>
        <message>
            <source>black bishop</source>
            <translation>alfil negro</translation>
        </message>
        <message>
            <source>black knight</source>
            <translation>caballo negro</translation>
        </message>
        <message>
            <source>black pawn</source>
            <translation>peón negro</translation>
        </message>
        <message>
            <source>empty</source>
            <translation>vacía</translation>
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
            <translation>No se pudo leer %1; su progreso se queda como está.</translation>
        </message>
        <message>
            <source>%1 is playing now. A child can be removed when the program was started for someone else.</source>
            <translation>%1 está jugando ahora. Se puede quitar a un niño cuando el programa se ha iniciado para otra persona.</translation>
        </message>
        <message>
            <source>%1 is playing now in another window. A child can be removed when nobody plays for them.</source>
            <translation>%1 está jugando ahora en otra ventana. Se puede quitar a un niño cuando nadie juega por él.</translation>
        </message>
        <message>
            <source>There is no level %1.</source>
            <translation>No hay nivel %1.</translation>
        </message>
        <message>
            <source>The level could not be kept in %1.</source>
            <translation>No se pudo guardar el nivel en %1.</translation>
        </message>
        <message>
            <source>There are no puzzle books in %1 yet.</source>
            <translation>Todavía no hay libros de problemas en %1.</translation>
        </message>
        <message>
            <source>There is no book %1.</source>
            <translation>No hay libro %1.</translation>
        </message>
        <message>
            <source>There is no %1 in %2 yet, so there are no marks to reset.</source>
            <translation>Todavía no hay %1 en %2, así que no hay progreso que borrar.</translation>
        </message>
    </context>
    <context>
        <name>Gate</name>
        <message>
            <source>Type the number %1 in digits</source>
            <translation>Escriba el número %1 en cifras</translation>
        </message>
    </context>
    <context>
        <name>Prompts</name>
        <message>
            <source>Progress cannot be saved: there is no home folder this program may write to, so the installed puzzle books are played as they are.</source>
            <translation>No se puede guardar el progreso: no hay una carpeta personal donde este programa pueda escribir. Los libros de problemas instalados se juegan tal como están.</translation>
        </message>
        <message>
            <source> One Rook</source>
            <translation> Una torre</translation>
        </message>
        <message>
            <source>Setting piece move speed...</source>
            <translation>Ajusto la velocidad...</translation>
        </message>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>Done</source>
            <translation>Hecho</translation>
        </message>
        <message>
            <source>new</source>
            <translation>nuevo</translation>
        </message>
        <message>
            <source>Reset?</source>
            <translation>¿Empezar de nuevo?</translation>
        </message>
        <message>
            <source>It is Cheese-mate! Click on the board!</source>
            <translation>¡Queso mate! ¡Pulsa en el tablero!</translation>
        </message>
        <message>
            <source> Try again!</source>
            <translation> ¡Prueba otra vez!</translation>
        </message>
        <message>
            <source>No puzzles. Load a different book</source>
            <translation>No hay problemas. Elige otro libro.</translation>
        </message>
        <message>
            <source>Reset Cancelled</source>
            <translation>Todo sigue igual.</translation>
        </message>
        <message>
            <source>Re-setting all moves. Please wait...</source>
            <translation>Colocando todo otra vez...</translation>
        </message>
        <message>
            <source>Hooray! Let's do it again!</source>
            <translation>¡Hurra! ¡Otra vez!</translation>
        </message>
        <message>
            <source> One Knight</source>
            <translation> Un caballo</translation>
        </message>
        <message>
            <source> One Bishop too</source>
            <translation> Un alfil también</translation>
        </message>
        <message>
            <source> One Queen</source>
            <translation> Una dama</translation>
        </message>
        <message>
            <source> And one King</source>
            <translation> Y un rey</translation>
        </message>
        <message>
            <source> Another Bishop true</source>
            <translation> Otro alfil más</translation>
        </message>
        <message>
            <source> And there is a Pawn</source>
            <translation> Y aquí hay un peón</translation>
        </message>
        <message>
            <source> another Pawn...</source>
            <translation> otro peón...</translation>
        </message>
        <message>
            <source> another Pawn</source>
            <translation> otro peón</translation>
        </message>
        <message>
            <source> another Pawn makes four</source>
            <translation> otro peón, ya son cuatro</translation>
        </message>
        <message>
            <source>  another Pawn</source>
            <translation>  otro peón</translation>
        </message>
        <message>
            <source>   another Pawn</source>
            <translation>   otro peón</translation>
        </message>
        <message>
            <source>    another Pawn</source>
            <translation>    otro peón</translation>
        </message>
        <message>
            <source>     another Pawn</source>
            <translation>     otro peón</translation>
        </message>
        <message>
            <source> Now you have set-up a chess board!</source>
            <translation> ¡Ya tienes el tablero listo!</translation>
        </message>
        <message>
            <source> Click on the piece that eats the cheese!</source>
            <translation> ¡Pulsa la pieza que se come el queso!</translation>
        </message>
        <message>
            <source> Great!</source>
            <translation> ¡Genial!</translation>
        </message>
    </context>
    <context>
        <name>PuzzleWindow</name>
        <message>
            <source>&amp;Grown-ups...</source>
            <translation>Para &amp;adultos...</translation>
        </message>
    </context>
    <context>
        <name>ReportSource</name>
        <message>
            <source>two moves</source>
            <translation>dos jugadas</translation>
        </message>
        <message>
            <source>knight/bishop</source>
            <translation>caballo/alfil</translation>
        </message>
        <message>
            <source>two pieces</source>
            <translation>dos piezas</translation>
        </message>
        <message>
            <source>queen</source>
            <translation>dama</translation>
        </message>
        <message>
            <source>rook</source>
            <translation>torre</translation>
        </message>
    </context>
    <context>
        <name>Roster</name>
        <message>
            <source>The folder %1 cannot be made.</source>
            <translation>No se puede crear la carpeta %1.</translation>
        </message>
        <message>
            <source>The list of children cannot be written to %1 (%2).</source>
            <translation>No se puede guardar la lista de niños en %1 (%2).</translation>
        </message>
        <message>
            <source>A name is a first name of letters, up to %1 of them.</source>
            <translation>Un nombre es un nombre de pila hecho de letras, como mucho %1.</translation>
        </message>
        <message>
            <source>There is already a child called %1.</source>
            <translation>Ya hay un niño que se llama %1.</translation>
        </message>
        <message>
            <source>There is no picture called %1.</source>
            <translation>No hay ninguna imagen llamada %1.</translation>
        </message>
        <message>
            <source>There is no child called %1.</source>
            <translation>No hay ningún niño que se llame %1.</translation>
        </message>
        <message>
            <source>The folder %1 cannot be moved to the trash (%2).</source>
            <translation>No se puede mover la carpeta %1 a la papelera (%2).</translation>
        </message>
        <message>
            <source>The trash in %1 cannot be emptied.</source>
            <translation>No se puede vaciar la papelera de %1.</translation>
        </message>
        <message>
            <source>There is no %1 in the trash.</source>
            <translation>No hay ningún %1 en la papelera.</translation>
        </message>
        <message>
            <source>The folder %1 cannot be moved back from the trash.</source>
            <translation>La carpeta %1 no se puede recuperar de la papelera.</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ChildDialog</name>
        <message>
            <source>Add a child</source>
            <translation>Añadir un niño</translation>
        </message>
        <message>
            <source>Rename %1</source>
            <translation>Renombrar a %1</translation>
        </message>
        <message>
            <source>A picture for %1</source>
            <translation>Una imagen para %1</translation>
        </message>
        <message>
            <source>First name:</source>
            <translation>Nombre:</translation>
        </message>
        <message>
            <source>Picture:</source>
            <translation>Imagen:</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>zorbly::CornerWindow</name>
        <message>
            <source>Grown-ups' corner</source>
            <translation>Rincón de los adultos</translation>
        </message>
        <message>
            <source>Children</source>
            <translation>Niños</translation>
        </message>
        <message>
            <source>Add a child...</source>
            <translation>Añadir un niño...</translation>
        </message>
        <message>
            <source>Rename...</source>
            <translation>Renombrar...</translation>
        </message>
        <message>
            <source>Picture...</source>
            <translation>Imagen...</translation>
        </message>
        <message>
            <source>Remove...</source>
            <translation>Quitar...</translation>
        </message>
        <message>
            <source>Empty the trash...</source>
            <translation>Vaciar la papelera...</translation>
        </message>
        <message>
            <source>The first book</source>
            <translation>El primer libro</translation>
        </message>
        <message>
            <source>Level %1</source>
            <translation>Nivel %1</translation>
        </message>
        <message>
            <source>Reset all marks...</source>
            <translation>Borrar todo el progreso...</translation>
        </message>
        <message>
            <source>Book %1</source>
            <translation>Libro %1</translation>
        </message>
        <message>
            <source>Reset this book's marks...</source>
            <translation>Borrar el progreso de este libro...</translation>
        </message>
        <message>
            <source>Report...</source>
            <translation>Informe...</translation>
        </message>
        <message>
            <source>Puzzles:</source>
            <translation>Problemas:</translation>
        </message>
        <message>
            <source>For everyone</source>
            <translation>Para todos</translation>
        </message>
        <message>
            <source>Glide speed...</source>
            <translation>Velocidad de las piezas...</translation>
        </message>
        <message>
            <source>Voice</source>
            <translation>Voz</translation>
        </message>
        <message>
            <source>Music</source>
            <translation>Música</translation>
        </message>
        <message>
            <source>Sound effects</source>
            <translation>Efectos de sonido</translation>
        </message>
        <message>
            <source>Full screen</source>
            <translation>Pantalla completa</translation>
        </message>
        <message>
            <source>Lock (closing, Reset, Speed and FeedBack ask a grown-up)</source>
            <translation>Bloqueo infantil (cerrar, Reiniciar, Velocidad, Comentarios)</translation>
        </message>
        <message>
            <source>Go on to the next level when a level is done</source>
            <translation>Pasar al nivel siguiente al terminar un nivel</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Cerrar</translation>
        </message>
        <message>
            <source>%1 now plays %2.</source>
            <translation>%1 pasa a «%2».</translation>
        </message>
        <message>
            <source>No child chosen</source>
            <translation>Ningún niño elegido</translation>
        </message>
        <message>
            <source>The player with no child chosen</source>
            <translation>Jugador sin niño elegido</translation>
        </message>
        <message>
            <source>Puzzles for %1</source>
            <translation>Problemas de %1</translation>
        </message>
        <message>
            <source>Puzzles when no child is chosen</source>
            <translation>Problemas sin niño elegido</translation>
        </message>
        <message>
            <source>%1 was added.</source>
            <translation>Se ha añadido a %1.</translation>
        </message>
        <message>
            <source>%1 is now called %2.</source>
            <translation>%1 ahora se llama %2.</translation>
        </message>
        <message>
            <source>%1 has a new picture.</source>
            <translation>%1 tiene una imagen nueva.</translation>
        </message>
        <message>
            <source>Remove %1? Their books and marks are kept in the trash until it is emptied.</source>
            <translation>¿Quitar a %1? Sus libros y su progreso se guardan en la papelera hasta vaciarla.</translation>
        </message>
        <message>
            <source>%1 was removed; their books are in the trash.</source>
            <translation>Se ha quitado a %1; sus libros están en la papelera.</translation>
        </message>
        <message>
            <source>Empty the trash? The books and marks of the children removed are then gone for good.</source>
            <translation>¿Vaciar la papelera? Los libros y el progreso de los niños quitados se perderán para siempre.</translation>
        </message>
        <message>
            <source>The trash is empty.</source>
            <translation>La papelera está vacía.</translation>
        </message>
        <message>
            <source>Reset all marks when no child is chosen? Every puzzle starts again as not done.</source>
            <translation>¿Borrar todo el progreso sin niño elegido? Cada problema vuelve a estar pendiente.</translation>
        </message>
        <message>
            <source>Reset all of %1's marks? Every puzzle starts again as not done.</source>
            <translation>¿Borrar todo el progreso de %1? Cada problema vuelve a estar pendiente.</translation>
        </message>
        <message>
            <source>All marks of %1 were reset.</source>
            <translation>Todo el progreso se ha borrado: %1.</translation>
        </message>
        <message>
            <source>Reset the marks of book %1 of %2 for %3?</source>
            <translation>¿Borrar el progreso del libro %1 de «%2» (%3)?</translation>
        </message>
        <message>
            <source>The marks of book %1 of %2 were reset.</source>
            <translation>Progreso del libro %1 borrado: %2.</translation>
        </message>
        <message>
            <source>Bring back...</source>
            <translation>Recuperar...</translation>
        </message>
        <message>
            <source>Bring back a child who was removed, from the trash</source>
            <translation>Recuperar de la papelera a un niño quitado</translation>
        </message>
        <message>
            <source>There is no child in the trash.</source>
            <translation>No hay ningún niño en la papelera.</translation>
        </message>
        <message>
            <source>%1, removed %2</source>
            <translation>%1, quitado el %2</translation>
        </message>
        <message>
            <source>Bring back:</source>
            <translation>Recuperar:</translation>
        </message>
        <message>
            <source>%1 is back, with their books and marks.</source>
            <translation>%1 ha vuelto, con sus libros y sus marcas.</translation>
        </message>
        <message>
            <source>Bring back a child</source>
            <translation>Recuperar a un niño</translation>
        </message>
    </context>
    <context>
        <name>zorbly::GateDialog</name>
        <message>
            <source>For grown-ups</source>
            <translation>Para adultos</translation>
        </message>
        <message>
            <source>Not quite. Here is another one.</source>
            <translation>Casi. Aquí tiene otro.</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ProgressGrid</name>
        <message>
            <source>On</source>
            <translation>Nº</translation>
        </message>
        <message>
            <source>click to change</source>
            <translation>pulsar para cambiar</translation>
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
            <translation>Informe</translation>
        </message>
        <message>
            <source>Report: %1</source>
            <translation>Informe: %1</translation>
        </message>
        <message>
            <source>Save as PDF...</source>
            <translation>Guardar como PDF...</translation>
        </message>
        <message>
            <source>How the puzzles are going</source>
            <translation>Cómo van los problemas</translation>
        </message>
        <message>
            <source>How %1 is doing</source>
            <translation>Cómo le va a %1</translation>
        </message>
        <message>
            <source>Played on 1 day</source>
            <translation>Jugado 1 día</translation>
        </message>
        <message>
            <source>Played on %1 days</source>
            <translation>Jugado %1 días</translation>
        </message>
        <message>
            <source>1 puzzle done</source>
            <translation>1 problema resuelto</translation>
        </message>
        <message>
            <source>%1 puzzles done</source>
            <translation>%1 problemas resueltos</translation>
        </message>
        <message>
            <source>%1, %2 in all; %3.</source>
            <translation>%1, %2 en total; %3.</translation>
        </message>
        <message>
            <source>Books</source>
            <translation>Libros</translation>
        </message>
        <message>
            <source>The last four weeks</source>
            <translation>Las últimas cuatro semanas</translation>
        </message>
        <message>
            <source>The hardest puzzles</source>
            <translation>Los problemas más difíciles</translation>
        </message>
        <message>
            <source>Kinds of mate</source>
            <translation>Tipos de mate</translation>
        </message>
        <message>
            <source>Book</source>
            <translation>Libro</translation>
        </message>
        <message>
            <source>At the first try</source>
            <translation>Al primer intento</translation>
        </message>
        <message>
            <source>After a miss</source>
            <translation>Tras un fallo</translation>
        </message>
        <message>
            <source>With Show Me</source>
            <translation>Con «Ayuda»</translation>
        </message>
        <message>
            <source>Still open</source>
            <translation>Pendientes</translation>
        </message>
        <message>
            <source>Book %1</source>
            <translation>Libro %1</translation>
        </message>
        <message>
            <source>%1, book %2</source>
            <translation>%1, libro %2</translation>
        </message>
        <message>
            <source>Minutes played</source>
            <translation>Minutos de juego</translation>
        </message>
        <message>
            <source>minutes</source>
            <translation>minutos</translation>
        </message>
        <message>
            <source>Puzzles done</source>
            <translation>Problemas resueltos</translation>
        </message>
        <message>
            <source>puzzles</source>
            <translation>problemas</translation>
        </message>
        <message>
            <source>None yet: every puzzle played so far was found at the first try.</source>
            <translation>Ninguno todavía: cada problema jugado se resolvió al primer intento.</translation>
        </message>
        <message>
            <source>Book %1, puzzle %2</source>
            <translation>Libro %1, problema %2</translation>
        </message>
        <message>
            <source>1 miss</source>
            <translation>1 fallo</translation>
        </message>
        <message>
            <source>%1 misses</source>
            <translation>%1 fallos</translation>
        </message>
        <message>
            <source>Show Me once</source>
            <translation>«Ayuda» una vez</translation>
        </message>
        <message>
            <source>Show Me %1 times</source>
            <translation>«Ayuda» %1 veces</translation>
        </message>
        <message>
            <source>Kind of mate</source>
            <translation>Tipo de mate</translation>
        </message>
        <message>
            <source>Done</source>
            <translation>Resueltos</translation>
        </message>
        <message>
            <source>How it goes</source>
            <translation>Cómo va</translation>
        </message>
        <message>
            <source>%1 %</source>
            <translation>%1 %</translation>
        </message>
        <message>
            <source>goes well</source>
            <translation>va bien</translation>
        </message>
        <message>
            <source>getting there</source>
            <translation>casi</translation>
        </message>
        <message>
            <source>needs practice</source>
            <translation>necesita práctica</translation>
        </message>
        <message>
            <source>The page size cannot be set.</source>
            <translation>No se puede fijar el tamaño de página.</translation>
        </message>
        <message>
            <source>%1 cannot be written.</source>
            <translation>No se puede escribir %1.</translation>
        </message>
        <message>
            <source>Zorbly Chess report</source>
            <translation>Informe de Zorbly Chess</translation>
        </message>
        <message>
            <source>%1 report</source>
            <translation>Informe de %1</translation>
        </message>
        <message>
            <source>Save as PDF</source>
            <translation>Guardar como PDF</translation>
        </message>
        <message>
            <source>PDF files (*.pdf)</source>
            <translation>Archivos PDF (*.pdf)</translation>
        </message>
        <message>
            <source>1 line that is not JSON</source>
            <translation>1 línea que no es JSON</translation>
        </message>
        <message>
            <source>%1 lines that are not JSON</source>
            <translation>%1 líneas que no son JSON</translation>
        </message>
        <message>
            <source>1 line from a newer version</source>
            <translation>1 línea de una versión más nueva</translation>
        </message>
        <message>
            <source>%1 lines from a newer version</source>
            <translation>%1 líneas de una versión más nueva</translation>
        </message>
        <message>
            <source>1 line cut short</source>
            <translation>1 línea incompleta</translation>
        </message>
        <message>
            <source>%1 lines cut short</source>
            <translation>%1 líneas incompletas</translation>
        </message>
        <message>
            <source>1 line this version does not understand</source>
            <translation>1 línea que esta versión no entiende</translation>
        </message>
        <message>
            <source>%1 lines this version does not understand</source>
            <translation>%1 líneas que esta versión no entiende</translation>
        </message>
        <message>
            <source>1 line about a puzzle the books do not have</source>
            <translation>1 línea sobre un problema que no está en los libros</translation>
        </message>
        <message>
            <source>%1 lines about puzzles the books do not have</source>
            <translation>%1 líneas sobre problemas que no están en los libros</translation>
        </message>
        <message>
            <source>Left out of this report from the journal: %1.</source>
            <translation>Del diario, este informe deja fuera: %1.</translation>
        </message>
        <message>
            <source>; </source>
            <translation>; </translation>
        </message>
        <message>
            <source>Made on %1 by Zorbly Chess %2.</source>
            <translation>Hecho el %1 por Zorbly Chess %2.</translation>
        </message>
        <message>
            <source>Playing now: %1. %2</source>
            <translation>Juega ahora: %1. %2</translation>
        </message>
        <message>
            <source>Puzzles</source>
            <translation>Problemas</translation>
        </message>
        <message>
            <source>Solved, not in the journal</source>
            <translation>Resueltos, fuera del diario</translation>
        </message>
        <message>
            <source>%1 to %2, today on the right: %3 and %4.</source>
            <translation>Del %1 al %2, hoy a la derecha: %3 y %4.</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmAbout</name>
        <message>
            <source>Version %1.%2.%3</source>
            <translation>Versión %1.%2.%3</translation>
        </message>
        <message>
            <source>About Zorbly Chess</source>
            <translation>Acerca de Zorbly Chess</translation>
        </message>
        <message>
            <source>A Child's Introduction to Chess</source>
            <translation>El ajedrez para niños</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>&amp;System Info...</source>
            <translation>&amp;Sistema...</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmBrowser</name>
        <message>
            <source>Working...</source>
            <translation>Un momento...</translation>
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
            <translation>&amp;Atrás</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Estado</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmCheese</name>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Archivo</translation>
        </message>
        <message>
            <source>&amp;Exit</source>
            <translation>&amp;Salir</translation>
        </message>
        <message>
            <source>&amp;Speed</source>
            <translation>&amp;Velocidad</translation>
        </message>
        <message>
            <source>&amp;Options</source>
            <translation>&amp;Opciones</translation>
        </message>
        <message>
            <source>&amp;FeedBack</source>
            <translation>&amp;Comentarios</translation>
        </message>
        <message>
            <source>&amp;About</source>
            <translation>Acerca &amp;de</translation>
        </message>
        <message>
            <source>Play Zorbly Chess</source>
            <translation>Jugar a Zorbly</translation>
        </message>
        <message>
            <source>&amp;Opening Song</source>
            <translation>&amp;Bienvenida</translation>
        </message>
        <message>
            <source>&amp;Setup Song</source>
            <translation>&amp;Colocar piezas</translation>
        </message>
        <message>
            <source>Zorbly Song</source>
            <translation>Canción Zorbly</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmDocument</name>
        <message>
            <source>Document %1</source>
            <translation>Documento %1</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmGetSpeed</name>
        <message>
            <source>Options</source>
            <translation>Opciones</translation>
        </message>
        <message>
            <source>Piece Drag Speed</source>
            <translation>Velocidad de las piezas</translation>
        </message>
        <message>
            <source>Seconds to wait</source>
            <translation>Segundos de espera</translation>
        </message>
        <message>
            <source>&amp;Faster</source>
            <translation>Más &amp;rápido</translation>
        </message>
        <message>
            <source>&amp;Slower</source>
            <translation>Más &amp;lento</translation>
        </message>
        <message>
            <source>&amp;Default</source>
            <translation>&amp;Normal</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <translation>&amp;Cerrar</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmOpeningSong</name>
        <message>
            <source>Opening Song</source>
            <translation>Canción de inicio</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Reproducir</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Fin</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmPickPiece</name>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Archivo</translation>
        </message>
        <message>
            <source>&amp;Exit</source>
            <translation>&amp;Salir</translation>
        </message>
        <message>
            <source>&amp;Speed</source>
            <translation>&amp;Velocidad</translation>
        </message>
        <message>
            <source>&amp;Reset</source>
            <translation>&amp;Reiniciar</translation>
        </message>
        <message>
            <source>&amp;Print</source>
            <translation>&amp;Imprimir</translation>
        </message>
        <message>
            <source>&amp;Options</source>
            <translation>&amp;Opciones</translation>
        </message>
        <message>
            <source>&amp;About</source>
            <translation>Acerca &amp;de</translation>
        </message>
        <message>
            <source>Show Me</source>
            <translation>Ayuda</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Siguiente</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>Ocultar</translation>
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
            <translation>Empezar</translation>
        </message>
        <message>
            <source>Quit</source>
            <translation>Salir</translation>
        </message>
        <message>
            <source>For grown-ups</source>
            <translation>Para adultos</translation>
        </message>
        <message>
            <source>For grown-ups: add the children who play here, each with a picture to click on</source>
            <translation>Para adultos: añada a los niños que juegan aquí, cada uno con una imagen para hacer clic</translation>
        </message>
    </context>
</TS>

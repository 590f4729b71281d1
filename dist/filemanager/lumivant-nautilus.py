# Lumivant's entries in the file manager's context menu: show the metadata of the selected
# photos, videos and audio files, or share them without their metadata or their location.
# The program is started with the paths as arguments of their own (never through a shell),
# after "--", so that no file name is taken for an option.
import os
import subprocess

try:
    from gi.repository import GObject, Nautilus
except ImportError:  # read without the file manager (the command lines are tested so)
    GObject = Nautilus = None

MEDIA_PREFIXES = ("image/", "video/", "audio/")

# (id, options, English label, German label)
ACTIONS = (
    ("show", [], "Show metadata", "Metadaten anzeigen"),
    ("share-without-metadata", ["--share-without-metadata"], "Share without metadata",
     "Ohne Metadaten teilen"),
    ("share-without-location", ["--share-without-location"], "Share without location",
     "Ohne Ort teilen"),
)


def command(options, paths):
    """The command an entry runs for the selected files' paths."""
    return ["lumivant", *options, "--", *paths]


def label(english, german):
    language = os.environ.get("LANGUAGE") or os.environ.get("LC_ALL") or \
        os.environ.get("LC_MESSAGES") or os.environ.get("LANG") or ""
    return german if language.startswith("de") else english


if Nautilus is not None:

    class LumivantMenuProvider(GObject.GObject, Nautilus.MenuProvider):
        def get_file_items(self, *args):
            # Nautilus 43 passes the files alone; older versions the window first.
            files = args[-1]
            paths = []
            for item in files:
                if not any(item.get_mime_type().startswith(p) for p in MEDIA_PREFIXES):
                    return []
                location = item.get_location()
                path = location.get_path() if location is not None else None
                if path is None:  # not a local file
                    return []
                paths.append(path)
            if not paths:
                return []
            entries = []
            for ident, options, english, german in ACTIONS:
                entry = Nautilus.MenuItem(name="Lumivant::" + ident,
                                          label=label(english, german), icon="lumivant")
                entry.connect("activate", self._run, command(options, paths))
                entries.append(entry)
            return entries

        @staticmethod
        def _run(_entry, argv):
            subprocess.Popen(argv, start_new_session=True)

# Makes a Mnemosyne deck with HTML in its cards and exports it as
# Mnemosyne's tab-separated text, with Mnemosyne's own exporter.
# Usage: python3 mnemosyne_deck.py DATA_DIR OUTPUT
import sys

from mnemosyne.script import Mnemosyne

data_dir, output = sys.argv[1], sys.argv[2]
mnemosyne = Mnemosyne(data_dir)
card_type = mnemosyne.card_type_with_id("1")
cards = [
    ("maison", "the <b>house</b>"),
    ("chat", "cat<br>the animal"),
    ("chien", 'dog <audio src="chien.mp3">'),
    ("caf\u00e9", "coffee &amp; milk"),
    ("la mer", "the sea\nline two"),
    ("dire", "to say\tto tell"),
    ("vide", ""),
]
for question, answer in cards:
    mnemosyne.controller().create_new_cards({"f": question, "b": answer}, card_type, grade=-1,
                                            tag_names=["lesson"], check_for_duplicates=False)
for exporter in mnemosyne.component_manager.all("file_format"):
    if exporter.__class__.__name__ == "Tsv":
        exporter.do_export(output)
mnemosyne.finalise()

import java.io.ByteArrayOutputStream;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.UnsupportedEncodingException;

/**
 * A vocabulary word table, words.bin as tarvoc writes it, for the app to
 * load. It uses only what CLDC 1.1 offers: java.io streams and byte arrays,
 * no generics and no collections.
 *
 * The layout: all numbers are unsigned and little-endian (so
 * DataInputStream.readUnsignedShort, which is big-endian, reads them
 * wrong). N is the number of entries.
 *
 *   offset   size  field
 *   0        2     N
 *   2 + 3i   2     offset of word i from the start of the file
 *   4 + 3i   1     length of word i in bytes
 *   2 + 3N   2     end offset, equal to the file size
 *   4 + 3N   rest  word 0, translation 0, word 1, ... with no separators
 *
 * Translation i runs from the end of word i to the start of word i + 1, or
 * to the end offset. Entries are in list order, not sorted; a word can occur
 * more than once with different translations; a translation may be empty, a
 * word never is. The table records no encoding: its bytes are the list's.
 */
public final class WordTable {
  /** The largest table the format holds, in bytes. */
  public static final int MAX_BYTES = 65535;

  private final byte[] data;
  private final int count;

  /** Takes the bytes of a whole table; throws IOException when they are none. */
  public WordTable(byte[] data) throws IOException {
    if (data.length < 4 || data.length > MAX_BYTES) {
      throw new IOException("not a word table: " + data.length + " bytes");
    }
    this.data = data;
    this.count = u16(0);
    if (4 + 3 * count > data.length || u16(2 + 3 * count) != data.length) {
      throw new IOException("not a word table: the index does not fit");
    }
    int expected = 4 + 3 * count;
    for (int i = 0; i < count; i++) {
      int start = u16(2 + 3 * i);
      int end = entryEnd(i);
      if (start != expected || wordLength(i) == 0 || start + wordLength(i) > end) {
        throw new IOException("not a word table: entry " + (i + 1));
      }
      expected = end;
    }
  }

  /** Reads a whole table from `in`, at most MAX_BYTES. */
  public static WordTable read(InputStream in) throws IOException {
    ByteArrayOutputStream bytes = new ByteArrayOutputStream();
    byte[] buffer = new byte[4096];
    for (int got; (got = in.read(buffer, 0, buffer.length)) > 0;) {
      bytes.write(buffer, 0, got);
      if (bytes.size() > MAX_BYTES) throw new IOException("not a word table: too large");
    }
    return new WordTable(bytes.toByteArray());
  }

  /** The number of entries. */
  public int size() {
    return count;
  }

  /** The bytes of word i. */
  public byte[] wordBytes(int i) {
    return copy(u16(2 + 3 * i), wordLength(i));
  }

  /** The bytes of translation i, maybe none. */
  public byte[] translationBytes(int i) {
    int start = u16(2 + 3 * i) + wordLength(i);
    return copy(start, entryEnd(i) - start);
  }

  /** Word i, for a table compiled from a UTF-8 list. */
  public String word(int i) throws UnsupportedEncodingException {
    return new String(data, u16(2 + 3 * i), wordLength(i), "UTF-8");
  }

  /** Translation i, for a table compiled from a UTF-8 list. */
  public String translation(int i) throws UnsupportedEncodingException {
    int start = u16(2 + 3 * i) + wordLength(i);
    return new String(data, start, entryEnd(i) - start, "UTF-8");
  }

  private int u16(int p) {
    return (data[p] & 0xff) | ((data[p + 1] & 0xff) << 8);
  }

  private int wordLength(int i) {
    return data[4 + 3 * i] & 0xff;
  }

  private int entryEnd(int i) {
    return i + 1 < count ? u16(2 + 3 * (i + 1)) : u16(2 + 3 * count);
  }

  private byte[] copy(int start, int length) {
    byte[] out = new byte[length];
    System.arraycopy(data, start, out, 0, length);
    return out;
  }

  /**
   * For a desktop VM, not the phone: prints the table named on the command
   * line as tarvoc-dump prints it, per entry the word, three TABs, the
   * translation and an LF.
   */
  public static void main(String[] args) throws IOException {
    InputStream in = new FileInputStream(args[0]);
    WordTable table;
    try {
      table = read(in);
    } finally {
      in.close();
    }
    ByteArrayOutputStream out = new ByteArrayOutputStream();
    byte[] tabs = {'\t', '\t', '\t'};
    for (int i = 0; i < table.size(); i++) {
      byte[] word = table.wordBytes(i);
      byte[] translation = table.translationBytes(i);
      out.write(word, 0, word.length);
      out.write(tabs, 0, tabs.length);
      out.write(translation, 0, translation.length);
      out.write('\n');
    }
    System.out.write(out.toByteArray(), 0, out.size());
    System.out.flush();
  }
}
